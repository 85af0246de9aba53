#pragma once
// One step of a menu tutorial: the control to tap and what surrounds it while it is lit.
// The menu scene's builder fills the steps from the game's tutorial data.

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

struct TutorialStep {
    std::string Name;              ///< the step's name, used in its analytics event
    float nextStepTime = 0.3f;     ///< pause before the next step, seconds
    Ref<GameObject> panel;         ///< the panel that takes the panel blocker
    Ref<GameObject> button;        ///< the control to tap, or an object holding it
    Ref<GameObject> hint;          ///< optional note shown during the step
    Ref<GameObject> disableObject; ///< optional object hidden during the step and shown after it
    bool IsScroller = false;       ///< the control lies in a carousel whose dragging is locked meanwhile
    bool singleBlocker = false;    ///< the panel blocker stays hidden for this step
};

} // namespace qm
