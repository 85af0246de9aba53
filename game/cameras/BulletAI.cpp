/*
 * Plays a bullet's particle systems on "OnShoot"; Awake must run first, as it fills an empty list
 * and binds that name.
 */
#include "BulletAI.h"

#include <engine/render/ParticleSystem.h>

namespace qm {

void BulletAI::Awake() {
    if (particles.empty()) {
        for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) particles.emplace_back(p);
    }
    Bind("OnShoot", [this] { OnShoot(); });
}

void BulletAI::OnShoot() {
    for (auto& p : particles) {
        if (ParticleSystem* s = p.get()) s->Play();
    }
}

} // namespace qm
