#pragma once
// What the mission controller asks of the intro camera, which derives from this and
// registers itself as GameController::startCamera when it is created.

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
