#pragma once
// The first mission's lesson, for players at level 1 or below: after a short banner it lights
// the aim button until the scope is up, then the fire button. The whole HUD comes back after
// the first shot (or when the mission ends first).

#include <engine/core/Event.h>
#include <engine/core/Sequence.h>

#include "GameplayTutorial.h"

namespace qm {

class TutorialPart1 : public GameplayTutorial {
public:
    /// Runs the lesson when Controller::Level() is 1 or less; otherwise does nothing at all.
    void Start() override;

private:
    Sequence Run();
    Subscription alerts_;
    bool fired_ = false;
};

} // namespace qm
