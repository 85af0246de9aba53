#pragma once
// What the rifle asks of its ray-cast firer: the shot and the crosshair probe, with the
// numbers the rifle copies in before each use. The firer on the muzzle derives from this.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class ShotResolver : public Component {
public:
    float force = 500;       ///< push on a hit physics body, newtons along the muzzle axis
    float damage = 50;       ///< damage per ray before the hit-zone factor
    float range = 100;       ///< ray length, metres
    int projectilecount = 1; ///< rays per shot
    float inaccuracy = 0.1f; ///< vertical spread, about radians
    bool IsEnemy = false;    ///< an animal is under the crosshair (set by EnemyFinder)
    Ref<GameObject> muzzlePoint; ///< where a bullet shown in flight leaves: the rifle's muzzle

    /// Resolves one shot along the muzzle line.
    virtual void fire() = 0;
    /// Probes the animal under the crosshair; called on every aimed frame.
    virtual void EnemyFinder() = 0;
};

} // namespace qm
