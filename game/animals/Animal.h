#pragma once
// An AI with a death effect: the death animation calls OnDeath, which shows the effect and
// hides the animal 7 s of game time later.

#include <engine/core/Object.h>

#include "AI.h"

namespace qm {

class Animal : public AI {
public:
    Ref<GameObject> deathEffect; ///< shown when the death animation calls OnDeath (optional)

    /// Called by the death animation: IsAlive off, effect shown, the animal hidden in 7 s.
    void OnDeath();
    /// Deactivates the animal's object (7 s after OnDeath, or from the death clip's end).
    void OnHide();

    /// Binds OnDeath and OnHide for the clip events and delayed calls.
    void Awake() override;
};

} // namespace qm
