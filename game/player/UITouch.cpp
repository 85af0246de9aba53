#include "UITouch.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include <engine/core/Time.h>
#include <engine/input/Input.h>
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

glm::vec2 UITouch::StickDrag(float seconds) {
    auto curve = [](float v) {
        const float a = std::clamp((std::fabs(v) - kStickDeadZone) / (1.f - kStickDeadZone), 0.f, 1.f);
        return std::copysign(a * a, v);
    };
    // A finger dragged right pulls the scene along, turning the view left; the stick pushed
    // right turns the view right.
    const glm::vec2 stick(-curve(Input::GetAxis("Look X")), curve(Input::GetAxis("Look Y")));
    return stick * (kStickDegreesPerSecond / DegreesPerPixel(kHipFieldOfView) * seconds);
}

void UITouch::LateUpdate() {
    // The looks have read this frame's movement in their Update.
    if (released_) Clear();
    // The stick's share of the next frame (a frame late, as the drag's events come first).
    const glm::vec2 stick = StickDrag(Time::deltaTime());
    const bool stickMoves = stick.x != 0.f || stick.y != 0.f;
    touchValue = stick;
    isTouch = pointer_ != kNone || stickMoves;
}

} // namespace qm
