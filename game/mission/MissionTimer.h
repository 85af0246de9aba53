#pragma once
// The mission controller's view of the mission timer (Timer implements it), handed to
// GameController::timer by the scene builder.

#include <engine/core/Component.h>

namespace qm {

class MissionTimer : public Component {
public:
    /// Starts counting down from seconds (> 0).
    virtual void OnStart(int seconds) = 0;
};

} // namespace qm
