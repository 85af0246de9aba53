#include "UITouch.h"

namespace qm {

void UITouch::OnEnable() {
    isTouch = false;
    touchValue = {0.f, 0.f};
    held_ = false;
    gathered_ = {0.f, 0.f};
}

void UITouch::OnDisable() {
    isTouch = false;
    touchValue = {0.f, 0.f};
    held_ = false;
    gathered_ = {0.f, 0.f};
}

void UITouch::OnBeginDrag(PointerEventData& eventData) {
    isTouch = true;
    held_ = true;
    gathered_ += eventData.delta;
}

void UITouch::OnDrag(PointerEventData& eventData) { gathered_ += eventData.delta; }

void UITouch::OnEndDrag(PointerEventData& /*eventData*/) { isTouch = false; }

void UITouch::Update() {
    // The movement of the frame, in pixels: turning follows the finger, not the frame rate.
    if (held_) touchValue = gathered_;
    gathered_ = {0.f, 0.f};
}

} // namespace qm
