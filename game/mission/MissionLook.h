#pragma once
// The look controls the mission controller resets when it places the player: the rig's turn
// (playerrotate) and the camera's pitch (camerarotate) derive from this.

#include <engine/core/Component.h>

namespace qm {

class MissionLook : public Component {
public:
    /// The rig was turned: measure the look limits from its new heading.
    virtual void UpdateOrignalRotation() {}
    /// The camera's starting pitch, degrees (positive looks down).
    virtual void SetOrignalRotation(float /*pitch*/) {}
};

} // namespace qm
