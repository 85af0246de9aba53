#include "UITouch.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Time.h>
#include <engine/input/Input.h>

namespace qm {

void UITouch::OnEnable() {
    dragging_ = false;
    isTouch = false;
    touchValue = {0.f, 0.f};
    held_ = false;
    gathered_ = {0.f, 0.f};
}

void UITouch::OnDisable() {
    dragging_ = false;
    isTouch = false;
    touchValue = {0.f, 0.f};
    held_ = false;
    gathered_ = {0.f, 0.f};
}

void UITouch::OnBeginDrag(PointerEventData& eventData) {
    dragging_ = isTouch = true;
    held_ = true;
    gathered_ += eventData.delta;
}

void UITouch::OnDrag(PointerEventData& eventData) { gathered_ += eventData.delta; }

void UITouch::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = isTouch = false; }

glm::vec2 UITouch::StickDrag(float seconds) {
    auto curve = [](float v) {
        const float a = std::clamp((std::fabs(v) - kStickDeadZone) / (1.f - kStickDeadZone), 0.f, 1.f);
        return std::copysign(a * a, v);
    };
    // A drag turns the view 0.6 degrees a pixel from the hip.
    constexpr float kPixelsPerDegree = 1.f / 0.6f;
    // A finger dragged right pulls the scene along, turning the view left; the stick pushed
    // right turns the view right.
    const glm::vec2 stick(-curve(Input::GetAxis("Look X")), curve(Input::GetAxis("Look Y")));
    return stick * (kStickDegreesPerSecond * kPixelsPerDegree * seconds);
}

void UITouch::Update() {
    // The movement of the frame, in pixels: turning follows the finger, not the frame rate.
    const glm::vec2 stick = StickDrag(Time::deltaTime());
    const bool stickMoves = stick.x != 0.f || stick.y != 0.f;
    if (held_ || stickMoves) touchValue = (held_ ? gathered_ : glm::vec2(0.f)) + stick;
    isTouch = dragging_ || stickMoves;
    gathered_ = {0.f, 0.f};
}

} // namespace qm
