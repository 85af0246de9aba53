#include "UITouch.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include <engine/render/Screen.h>
#include <engine/ui/PointerEventData.h>

namespace qm {

namespace {
constexpr int kNone = -2;
}

float UITouch::DegreesPerPixel(float verticalFieldOfView) {
    const float height = static_cast<float>(std::max(1, Screen::height()));
    const float fov = std::clamp(verticalFieldOfView, 1.f, 170.f);
    // One pixel at the middle of the view covers 2 tan(fov / 2) / height radians.
    return glm::degrees(2.f * std::tan(glm::radians(fov) * 0.5f) / height);
}

void UITouch::Clear() {
    isTouch = false;
    touchValue = {0.f, 0.f};
    pointer_ = kNone;
    released_ = false;
}

void UITouch::OnEnable() { Clear(); }

void UITouch::OnDisable() { Clear(); }

void UITouch::OnBeginDrag(PointerEventData& eventData) {
    if (pointer_ != kNone && !released_) return; // one finger looks at a time
    pointer_ = eventData.pointerId;
    released_ = false;
    isTouch = true;
    // The drag starts only past the threshold; what the finger moved until then counts too.
    last_ = eventData.pressPosition;
    Follow(eventData.position);
}

void UITouch::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId == pointer_ && !released_) Follow(eventData.position);
}

void UITouch::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId != pointer_ || released_) return;
    Follow(eventData.position); // the lift may land away from the last move
    released_ = true;
}

void UITouch::Follow(glm::vec2 position) {
    touchValue += position - last_;
    last_ = position;
}

void UITouch::LateUpdate() {
    // The looks have read this frame's movement in their Update.
    touchValue = {0.f, 0.f};
    if (released_) Clear();
}

} // namespace qm
