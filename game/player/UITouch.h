#pragma once
// The whole-screen drag area of the HUD: turns drags into one shared per-frame pointer
// movement that the look controls read. Put it on the HUD's touch graphic.
//
// Every pixel of a drag reaches the look: the movement made before the drag threshold was
// crossed arrives with the drag's begin, and the movement of the frame in which the finger
// lifts is still published (the drag counts as held until that frame's end). Pointer events
// are handled at the frame's start, so every Update of the frame sees the same movement.

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/ui/IBeginDragHandler.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/IEndDragHandler.h>

namespace qm {

class UITouch : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// The pointer's movement during the current frame, screen pixels.
    static inline glm::vec2 touchValue{0.f};
    /// A drag on the touch area is in progress.
    static inline bool isTouch = false;

    /// Degrees the view turns for one pixel of drag so that, near the middle of a view with
    /// this vertical field of view (degrees), the scene moves as far as the finger.
    static float DegreesPerPixel(float verticalFieldOfView);

    /// A drag began: the pointer is followed, with all its movement since the press.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// The pointer moved: its movement is added to this frame's.
    void OnDrag(PointerEventData& eventData) override;
    /// The drag ended: its last movement counts, and it stays held until the frame's end.
    void OnEndDrag(PointerEventData& eventData) override;

    /// Clears the shared state.
    void OnEnable() override;
    /// Ends the frame's movement, and the drag once it was let go; the next frame's movement
    /// starts with the look stick's.
    void LateUpdate() override;

    /// A controller's look stick: the axes "Look X" (-1..1, right turns right) and "Look Y"
    /// (-1..1, up looks up) turn the view as a drag would, at most this many degrees a second
    /// from the hip.
    static constexpr float kStickDegreesPerSecond = 120.f;
    /// Deflections below this (of 1) leave the view still: a resting stick drifts.
    static constexpr float kStickDeadZone = 0.15f;
    /// The field of view, degrees, the looks turn one to one from the hip (their default).
    static constexpr float kHipFieldOfView = 65.f;
    /// The drag, in pixels, that the look stick makes over seconds (curved: small deflections
    /// aim finely, a full one turns fast).
    static glm::vec2 StickDrag(float seconds);
    /// Clears the shared state so no drag outlives the area.
    void OnDisable() override;

private:
    void Clear();
    void Follow(glm::vec2 position); // adds the movement from the last position seen

    int pointer_ = -2;     // the followed drag's pointer (-2: none)
    bool released_ = false; // the followed drag ended this frame
    glm::vec2 last_{0.f};   // where the followed pointer was last seen, screen pixels
};

} // namespace qm
