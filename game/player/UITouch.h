#pragma once
// The whole-screen drag area of the HUD: turns drags into one shared per-frame pointer
// movement that the look controls read. Put it on the HUD's touch graphic.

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

    /// A drag began: the pointer is followed.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// The pointer moved: its movement is gathered for this frame.
    void OnDrag(PointerEventData& eventData) override;
    /// The drag ended.
    void OnEndDrag(PointerEventData& eventData) override;

    /// Clears the shared state.
    void OnEnable() override;
    /// Publishes the movement gathered since the previous frame, with the look stick's.
    void Update() override;

    /// A controller's look stick: the axes "Look X" (-1..1, right turns right) and "Look Y"
    /// (-1..1, up looks up) turn the view as a drag would, at most this many degrees a second
    /// from the hip.
    static constexpr float kStickDegreesPerSecond = 120.f;
    /// Deflections below this (of 1) leave the view still: a resting stick drifts.
    static constexpr float kStickDeadZone = 0.15f;
    /// The drag, in pixels, that the look stick makes over seconds (curved: small deflections
    /// aim finely, a full one turns fast).
    static glm::vec2 StickDrag(float seconds);
    /// Clears the shared state so no drag outlives the area.
    void OnDisable() override;

private:
    bool held_ = false;       // a pointer record is kept
    bool dragging_ = false;   // a drag is in progress
    glm::vec2 gathered_{0.f}; // movement since the last Update
};

} // namespace qm
