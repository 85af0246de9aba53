#pragma once
// Damage and trail particles carried by a bullet model, for animation events and buttons.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class ParticleSystem;

class BulletAI : public Component {
public:
    float _damage = 0;                      ///< the damage the bullet carries
    std::vector<Ref<ParticleSystem>> particles; ///< the particle systems among its children

    /// Stores the damage.
    void SetData(float damage) { _damage = damage; }
    /// Plays each particle system.
    void OnShoot();

    /// Collects the particle systems among the children when none were set; binds "OnShoot".
    void Awake() override;
};

} // namespace qm
