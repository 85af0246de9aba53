#pragma once
// The mission controller's view of the intro camera (StartCamera implements it), handed to
// GameController::startCamera by the scene builder.

#include <engine/core/Component.h>

namespace qm {

class MissionIntroCamera : public Component {
public:
    /// Starts the intro towards the animal to follow (may be null when the level has none).
    virtual void Set(GameObject* focusTarget) = 0;
    /// Moves to the end pose when the mission has ended.
    virtual void OnMissionEnd() = 0;
};

} // namespace qm
