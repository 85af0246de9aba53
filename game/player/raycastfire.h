#pragma once
// The rifle's ray-cast firer, on the muzzle line: resolves a shot at once by ray casts with a
// vertical spread, pushes physics bodies, scores the hit zone (a lung zone anywhere on the
// line wins), arms the bullet camera for a decisive kill farther than 5 m or applies the
// damage, alerts the animals and leaves an impact effect by the surface's tag. While the
// player aims it also finds the animal under the crosshair and starts the automatic zoom.

#include <cstdint>

#include <glm/vec3.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/physics/RaycastHit.h>
#include <engine/render/Color.h>

#include "DecisiveShotCamera.h"
#include "Shot.h"
#include "ShotResolver.h"

namespace qm {

class BodyComponent;
class Camera;

class raycastfire : public ShotResolver {
public:
    std::uint32_t mask = 0;      ///< layers the shot ray hits (scene)
    std::uint32_t lungsMask = 0; ///< layers of the lung zones, tested by the second ray (scene)
    std::uint32_t enemyMask = 0; ///< layers the crosshair probe hits: the hit zones (scene)
    Prefab impactnormal;         ///< impact on "Untagged" surfaces
    Prefab impactconcrete;       ///< impact on "concrete"
    Prefab impactwood;           ///< impact on "wood"
    Prefab impactblood;          ///< impact on "Animal" (a living animal's zone)
    Prefab impactwater;          ///< impact on "water"
    Prefab impactmetal;          ///< impact on "metal"
    Prefab impactglass;          ///< impact on "glass"
    Prefab impactnodecal;        ///< impact on "nodecal"
    Ref<Camera> weaponcamera;    ///< stops drawing when the bullet camera is armed
    Ref<DecisiveShotCamera> actionCamera; ///< set by the scene: takes the decisive shot (empty: it lands at once)

    /// One shot: projectilecount rays, then the OnFire alert.
    void fire() override;
    /// The crosshair probe, on every aimed frame: the HUD's name and distance and the
    /// automatic zoom toward a new object farther than 20 m.
    void EnemyFinder() override;

    /// A ray met a living animal's zone: the mission's decisive kill from farther than 5 m
    /// goes to the bullet camera, which lands it when its bullet arrives; any other hit lands
    /// now and alerts the animals. Returns true when the hit landed now.
    bool HitZone(BodyComponent& zone, const Shot& shot);

    /// Distance to the animal under the crosshair, metres; 0 when none.
    float Distance() const { return distance_; }
    /// The last object that started an automatic zoom.
    GameObject* PrevAutoZoomObj() const { return prevAutoZoomObj_.get(); }

    /// Adds a firer to the muzzle object with the game's masks (shot: ground, water and
    /// animal zones; lungs; finder: animal zones) and the default impact bursts.
    static raycastfire* AddTo(GameObject& muzzle);
    /// A small particle burst (dust, chips, splash, blood) as an impact template; it removes
    /// itself when done.
    static Prefab Burst(const Color& color, int count, float speed, float size, float gravity);
    /// Fills any empty impact template with the game's bursts: dust on ground, chips on wood
    /// and rock, a splash on water, blood on animals.
    void UseDefaultImpacts();

private:
    void ShotRay();
    void Impact(const RaycastHit& hit);
    void SetEnemyData(const std::string& name, float distance);

    float distance_ = 0;
    Ref<GameObject> prevAutoZoomObj_;
};

} // namespace qm
