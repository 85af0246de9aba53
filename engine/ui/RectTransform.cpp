/*
 * Works out an interface object's rect and its transform to the screen from anchors, pivot, size
 * and offset. Setters only store values: rect and localToCanvas walk up the parents again on each
 * call, so a change shows at once but deep trees cost more. The walk ends at a root canvas or
 * where the direct parent has no RectTransform. Screen corners and hit tests build on
 * localToScreen, which adds the canvas's scale factor.
 */
#include "RectTransform.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/Screen.h>

#include "Canvas.h"
#include "detail/Affine2D.h"

namespace qm {
namespace {

// Looks at the direct parent only, so a plain object in between makes the rect lay itself out
// against the canvas or the screen.
RectTransform* ParentRT(const RectTransform& rt) {
    Transform* p = rt.transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// A root canvas defines the space; nested canvases are laid out like any rect.
bool IsRootCanvas(const RectTransform& rt) { return !ParentRT(rt) && rt.gameObject().GetComponent<Canvas>(); }

Rect RootRect(const RectTransform& rt) {
    if (Canvas* c = rt.canvas()) return c->canvasRect();
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

} // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* o = parent ? GameObject::Create(std::move(name), parent) : GameObject::Create(std::move(name));
    if (RectTransform* rt = o->GetComponent<RectTransform>()) return rt;
    return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? &parent->transform() : nullptr);
}

// With position 10, size 100 and pivot 0.5 on one axis, offsetMin is -40 and offsetMax is 60.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_); }

// Moves one corner and keeps offsetMax where it is. Going from -40 to -20 in the example above
// gives d = 20, size 80 and position 20, so offsetMax is still 60.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (glm::vec2(1.f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 d = v - offsetMax();
    sizeDelta_ += d;
    // The pivot's share of the change moves the position, which leaves offsetMin unchanged.
    anchoredPosition_ += d * pivot_;
}

void RectTransform::Stretch(float inset) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {0, 0};
    // The inset comes off both sides: 10 in a parent 300 wide leaves 280.
    sizeDelta_ = {-2 * inset, -2 * inset};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = ParentRT(*this)) return p->rect();
    return RootRect(*this);
}

Rect RectTransform::rect() const {
    // A root canvas takes its size from the canvas, so its own anchors, offsets and pivot are
    // ignored.
    if (IsRootCanvas(*this)) return RootRect(*this);
    const Rect pr = parentRect();
    // In a parent 800 wide, anchors 0.25 and 0.75 with sizeDelta 20 give 420, and with pivot 0.5
    // the rect starts at -210.
    const glm::vec2 size = (anchorMax_ - anchorMin_) * pr.size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::mat3 RectTransform::localToCanvas() const {
    if (IsRootCanvas(*this)) return glm::mat3(1.f);
    RectTransform* p = ParentRT(*this);
    const glm::mat3 parent = p ? p->localToCanvas() : glm::mat3(1.f);
    const Rect pr = p ? p->rect() : RootRect(*this);
    // The parent's rect is relative to the parent's pivot, so starting from pr.min() puts the
    // anchors in the space that the parent matrix expects.
    const glm::vec2 lo = pr.min() + anchorMin_ * pr.size(), hi = pr.min() + anchorMax_ * pr.size();
    const glm::vec2 pos = lo + (hi - lo) * pivot_ + anchoredPosition_;
    const Transform& t = transform();
    const glm::vec3 s = t.localScale();
    // Applied from right to left: scale and turn act first, while the pivot is still the origin,
    // and only then is the rect moved into place. Another order would make it swing around the
    // parent's origin.
    return parent * detail::Translate2D(pos) * detail::Rotate2D(t.localEulerAngles().z) * detail::Scale2D({s.x, s.y});
}

glm::mat3 RectTransform::localToScreen() const {
    const Canvas* c = canvas();
    // Without a canvas, one unit counts as one pixel.
    const float k = c ? c->scaleFactor() : 1.f;
    return detail::Scale2D({k, k}) * localToCanvas();
}

void RectTransform::GetScreenCorners(glm::vec2 out[4]) const {
    const glm::mat3 m = localToScreen();
    const Rect r = rect();
    out[0] = detail::Apply(m, {r.xMin(), r.yMin()});
    out[1] = detail::Apply(m, {r.xMin(), r.yMax()});
    out[2] = detail::Apply(m, {r.xMax(), r.yMax()});
    out[3] = detail::Apply(m, {r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
    glm::vec2 c[4];
    GetScreenCorners(c);
    glm::vec2 lo = c[0], hi = c[0];
    // Takes all four corners because any of them can be the outermost once the rect is turned.
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat3 m = localToScreen();
    // A scale of 0 on an axis flattens the matrix; local is then left unwritten.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = detail::Apply(glm::inverse(m), screen);
    return true;
}

// Tests in local space, so a turned rect is matched by its real outline and not by its screen box.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

} // namespace qm
