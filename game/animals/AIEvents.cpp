#include "AIEvents.h"

#include <engine/core/GameObject.h>
#include <game/sfx/SoundController.h>

#include "Animal.h"

namespace qm {

void AIEvents::Awake() {
    Bind("OnAttack", [this] { OnAttack(); });
    // The clips play on the model, the animal sits above it: pass its events up.
    for (const char* name : {"OnDeath", "OnHide"}) {
        Bind(name, [this, name] {
            Animal* a = GetComponentInParent<Animal>();
            if (a && &a->gameObject() != &gameObject()) a->Call(name);
        });
    }
}

void AIEvents::OnAttack() {
    if (!attackSound) return;
    if (SoundController* s = SoundController::Instance()) s->PlaySound2(attackSound);
}

} // namespace qm
