#pragma once
// The mission's view of the player rig (playercontroller implements it): the controller
// places and switches it, a charging animal that reaches it kills it.

#include <engine/core/Component.h>

namespace qm {

class MissionRig : public Component {
public:
    /// The player was caught: the rig falls and the mission is lost.
    virtual void OnDeath() = 0;
};

} // namespace qm
