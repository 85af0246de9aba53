#pragma once
// One pointer's state as the event handlers see it. Positions are screen pixels, origin
// bottom left.

#include <glm/vec2.hpp>

#include <engine/core/Object.h>

namespace qm {

class GameObject;

struct PointerEventData {
    int pointerId = -1;            ///< -1 the mouse, 0.. fingers
    glm::vec2 position{0.f};       ///< now
    glm::vec2 delta{0.f};          ///< since the previous event of this pointer
    glm::vec2 pressPosition{0.f};  ///< where it went down
    glm::vec2 scrollDelta{0.f};    ///< wheel steps of a scroll event (y: away from the user positive)
    Ref<GameObject> pointerPress;  ///< object that took the press (gets up and click)
    Ref<GameObject> pointerDrag;   ///< object that takes the drag
    Ref<GameObject> pointerCurrentRaycast; ///< topmost interface object under the pointer
    bool dragging = false;         ///< a drag began and has not ended
    bool eligibleForClick = false; ///< up on the pressed object will click
    int clickCount = 0;
    bool used = false;             ///< a handler may mark the event used
};

} // namespace qm
