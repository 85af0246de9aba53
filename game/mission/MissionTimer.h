#pragma once
// What the mission controller asks of the mission timer, which derives from this and
// registers itself as GameController::timer when it is enabled.

#include <engine/core/Component.h>

namespace qm {

class MissionTimer : public Component {
public:
    /// Starts counting down from seconds (> 0).
    virtual void OnStart(int seconds) = 0;
};

} // namespace qm
