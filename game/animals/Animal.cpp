/*
 * OnDeath schedules OnHide on a timer, and a clip event may run OnHide sooner.
 */
#include "Animal.h"

#include <engine/core/GameObject.h>

namespace qm {

void Animal::Awake() {
    Bind("OnDeath", [this] { OnDeath(); });
    Bind("OnHide", [this] { OnHide(); });
}

void Animal::OnDeath() {
    IsAlive = false;
    if (GameObject* e = deathEffect.get()) e->SetActive(true);
    // A repeated death event keeps the pending hide and its original time.
    if (!IsInvoking("OnHide")) Invoke("OnHide", 7.f);
}

void Animal::OnHide() { gameObject().SetActive(false); }

} // namespace qm
