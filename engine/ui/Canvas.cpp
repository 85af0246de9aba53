/*
 * Keeps a list of enabled canvases, filled by OnEnable and emptied by OnDisable, and derives each
 * canvas's scale and rect from the screen size on every call, so a resize needs no update.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/render/Screen.h>

#include "RectTransform.h"

namespace qm {
namespace {
std::vector<Canvas*>& Reg() {
    static std::vector<Canvas*> r;
    return r;
}
} // namespace

float Canvas::scaleFactor() const {
    const float w = float(Screen::width()) / std::max(1.f, referenceResolution.x);
    const float h = float(Screen::height()) / std::max(1.f, referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Averaging logarithms treats doubling and halving evenly: ratios 2 and 0.5 at m = 0.5 give
    // 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(std::log2(w) * (1.f - m) + std::log2(h) * m);
}

Rect Canvas::canvasRect() const {
    const float k = scaleFactor();
    return {0, 0, float(Screen::width()) / k, float(Screen::height()) / k};
}

Canvas* Canvas::AddTo(GameObject& object) {
    if (!object.GetComponent<RectTransform>()) object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

const std::vector<Canvas*>& Canvas::All() { return Reg(); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed twice.
    if (std::find(Reg().begin(), Reg().end(), this) == Reg().end()) Reg().push_back(this);
}
void Canvas::OnDisable() { std::erase(Reg(), this); }

} // namespace qm
