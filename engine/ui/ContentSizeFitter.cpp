/*
 * Rewrites sizeDelta so that the rect matches the text's preferred size on the chosen axes;
 * enabled fitters list themselves so that All can reach them.
 */
#include "ContentSizeFitter.h"

#include <algorithm>

#include <engine/core/GameObject.h>

#include "RectTransform.h"
#include "Text.h"

namespace qm {
namespace {
std::vector<ContentSizeFitter*>& Reg() {
    static std::vector<ContentSizeFitter*> r;
    return r;
}
} // namespace

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    auto* text = GetComponent<Text>();
    if (!rt || !text) return;
    glm::vec2 size = rt->sizeDelta();
    // Only meaningful when the anchors meet on that axis; the span adds to sizeDelta otherwise.
    const glm::vec2 span = (rt->anchorMax() - rt->anchorMin()) * rt->parentRect().size();
    if (horizontalFit == FitMode::PreferredSize) {
        // With anchors 0 and 1 in a parent 400 wide, span is 400; a preferred width of 150 stores
        // -250, and 400 - 250 gives 150.
        size.x = text->preferredWidth() - span.x;
        rt->SetSizeDelta(size);
    }
    if (verticalFit == FitMode::PreferredSize) {
        // The new width is already set here, so a height that depends on it is measured against
        // the right one.
        size.y = text->preferredHeight() - span.y;
        rt->SetSizeDelta(size);
    }
}

const std::vector<ContentSizeFitter*>& ContentSizeFitter::All() { return Reg(); }
void ContentSizeFitter::OnEnable() {
    if (std::find(Reg().begin(), Reg().end(), this) == Reg().end()) Reg().push_back(this);
}
void ContentSizeFitter::OnDisable() { std::erase(Reg(), this); }

} // namespace qm
