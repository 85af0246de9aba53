#pragma once
// The mission controller's view of the hunting ground it is played on (the map's terrain
// implements it), handed to GameController::ground by the scene builder.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class MissionGround : public Component {
public:
    /// The player stands at `stand` (world, metres) for the whole mission: the ground spends
    /// its detail around that point. Called once when the mission places the player.
    virtual void FocusOn(const glm::vec3& stand) = 0;
};

} // namespace qm
