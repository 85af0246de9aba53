/*
 * Slides a content rect within a viewport by drag, wheel, glide or a set position. All of these
 * end in MoveContent, which shifts the content, clamps it if asked and reports a changed position.
 * Measure brings both rects into the viewport's units, and the position and clamping sums work on
 * its result. velocity_ links the drag to the glide: OnDrag builds it up and LateUpdate uses it
 * once the drag is over.
 */
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

#include "Canvas.h"
#include "detail/Affine2D.h"

namespace qm {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Span& s) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    // Goes from content units to canvas units and back down into the viewport's own, so scaled
    // views compare correctly.
    const glm::mat3 toView = glm::inverse(v->localToCanvas()) * c->localToCanvas();
    const Rect cr = c->rect();
    const glm::vec2 a = detail::Apply(toView, cr.min()), b = detail::Apply(toView, cr.max());
    // A negative scale can swap the two corners, so they are sorted again.
    s.contentMin = glm::min(a, b);
    s.contentMax = glm::max(a, b);
    const Rect vr = v->rect();
    s.viewMin = vr.min();
    s.viewMax = vr.max();
    return true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Span s;
    if (!Measure(s)) return {0, 0};
    glm::vec2 out;
    for (int k = 0; k < 2; ++k) {
        const float hidden = (s.contentMax[k] - s.contentMin[k]) - (s.viewMax[k] - s.viewMin[k]);
        // For content 500 tall in a view of 200, hidden is 300; a content bottom 150 below the
        // view's gives 0.5. When nothing is hidden the answer is top or left, where Clamp rests
        // short content.
        out[k] = hidden > 1e-3f ? std::clamp((s.viewMin[k] - s.contentMin[k]) / hidden, 0.f, 1.f) : (k == 1 ? 1.f : 0.f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    Span s;
    if (!Measure(s)) return;
    glm::vec2 delta(0.f);
    for (int k = 0; k < 2; ++k) {
        const float hidden = (s.contentMax[k] - s.contentMin[k]) - (s.viewMax[k] - s.viewMin[k]);
        if (hidden <= 0) continue;
        // The reverse of normalizedPosition: with 300 hidden, p = 1 puts the content's bottom 300
        // below the view's, so the tops meet.
        const float wantMin = s.viewMin[k] - std::clamp(p[k], 0.f, 1.f) * hidden;
        delta[k] = wantMin - s.contentMin[k];
    }
    MoveContent(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    const glm::vec2 before = normalizedPosition();
    // Delta is in viewport units; the content's parent is usually the viewport, same units.
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    if (movementType == MovementType::Clamped) Clamp();
    // Read after clamping, so pushing against an edge that does not give raises no event.
    const glm::vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::Clamp() {
    Span s;
    RectTransform* c = content();
    if (!Measure(s) || !c) return;
    glm::vec2 fix(0.f);
    for (int k = 0; k < 2; ++k) {
        const float contentSize = s.contentMax[k] - s.contentMin[k], viewSize = s.viewMax[k] - s.viewMin[k];
        if (contentSize <= viewSize) {
            // Short content rests at the top (vertical) or the left (horizontal).
            fix[k] = k == 1 ? s.viewMax[k] - s.contentMax[k] : s.viewMin[k] - s.contentMin[k];
        } else if (s.contentMin[k] > s.viewMin[k]) {
            // A gap at the low edge, such as content starting at 30 in a view starting at 0, is
            // closed by moving back 30.
            fix[k] = s.viewMin[k] - s.contentMin[k];
        } else if (s.contentMax[k] < s.viewMax[k]) {
            fix[k] = s.viewMax[k] - s.contentMax[k];
        }
    }
    if (fix != glm::vec2(0.f)) {
        c->SetAnchoredPosition(c->anchoredPosition() + fix);
        for (int k = 0; k < 2; ++k) {
            // Only the axis that was corrected loses its speed; the other keeps gliding.
            if (fix[k] != 0) velocity_[k] = 0;
        }
    }
}

void ScrollRect::OnPointerDown(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!horizontal && !vertical) return;
    dragging_ = true;
    // Remembers which pointer began the drag so that OnDrag and OnEndDrag ignore other fingers.
    dragPointer_ = e.pointerId;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    RectTransform* v = viewport();
    Canvas* canvas = v ? v->canvas() : nullptr;
    const float k = canvas ? canvas->scaleFactor() : 1.f;
    // Pointer deltas are in pixels: 30 pixels at a scale factor of 1.5 are 20 canvas units.
    glm::vec2 d = e.delta / k;
    // Into the viewport's own units, so the content stays under the finger in a scaled view.
    if (v) {
        // The 2 x 2 part leaves out the translation, which must not affect a movement.
        const glm::mat2 toCanvas(v->localToCanvas());
        if (std::abs(glm::determinant(toCanvas)) > 1e-12f) d = glm::inverse(toCanvas) * d;
    }
    // Locked axes are cleared after the conversion, since a turned viewport mixes x and y.
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    // The floor of one millisecond keeps the speed finite when no time has passed.
    const float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
    // Averages with the earlier speed to smooth jumps: a steady 600 from rest reads 300, 450, then
    // 525.
    velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    // Matches no pointer, as the mouse is -1 and fingers count from 0.
    dragPointer_ = -2;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if ((!horizontal && !vertical) || dragging_) return;
    // Ends a glide first so that it does not add to the wheel's movement.
    StopMovement();
    // Wheel away from the user shows what is above; to the right, what is to the right.
    glm::vec2 d(-e.scrollDelta.x, -e.scrollDelta.y);
    // In a view that only moves sideways, a step of -1 in y gives d.x = -1, and the content moves
    // left to show what is to the right.
    if (horizontal && !vertical && std::abs(d.x) < std::abs(d.y)) d.x = -d.y;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    if (dragging_ || (!horizontal && !vertical)) return;
    const float dt = Time::unscaledDeltaTime();
    // Ends the glide below one unit per second, and also drops it when time stands still.
    if (glm::length(velocity_) < 1.f || dt <= 0) {
        velocity_ = {0, 0};
        return;
    }
    // The power of dt makes the slowing independent of frame rate: at 0.135, two half seconds keep
    // about 0.367 each, which is 0.135 over the whole second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    glm::vec2 d = velocity_ * dt;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
}

} // namespace qm
