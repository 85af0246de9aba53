#pragma once
// The bullet camera's director: once the shot ray arms it with the decisive shot, it releases
// the scene's one bullet from the muzzle, turns the player's view off and shows the HUD's
// action panel. The bullet's own travel does the rest and lands the shot through Land().
// Other mission parts hold back while IsPlay is true (GameController::ActionCameraPlaying).

#include <memory>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/player/DecisiveShotCamera.h>

namespace qm {

class AudioClip;
class AudioSource;
class BodyComponent;
class BulletTravel;
class Camera;

class ActionCamera : public DecisiveShotCamera {
public:
    bool IsPlay = false;                  ///< the bullet camera is playing (armed, until the bullet arrives)
    Ref<GameObject> Bullet;               ///< the scene's bullet, inactive until released; carries BulletTravel
    Ref<GameObject> BulletStartPoint;     ///< the muzzle point, handed over with the decisive shot
    Prefab BulletParticles;               ///< muzzle particles, copied at the start point
    Ref<Camera> MainCamera;               ///< the player's view, turned off while the bullet flies
                                          ///< (the mission's registered view camera when unset)
    Ref<BodyComponent> TargetPoint;       ///< the hit zone of the decisive shot
    std::shared_ptr<AudioClip> fireSound; ///< played when the bullet leaves
    Ref<BulletTravel> bulletTravel;       ///< the bullet's travel, looked up on release
    glm::vec3 TargetHitPoint{0.f};        ///< where the decisive ray hit, world metres
    float weaponDamage = 0;               ///< damage of the decisive shot
    Ref<AudioSource> audioSource;         ///< on this object (found on creation)
    Ref<GameObject> currentBullet;        ///< the released bullet; empty until the first release
    Ref<GameObject> actionPanel;          ///< the letterbox shown over the flight (until the mission's fade)

    /// The bullet camera of the mission, or nullptr.
    static ActionCamera* Instance();
    /// True while the bullet camera of the mission plays.
    static bool Playing();

    /// Arms the decisive shot (the shot ray calls this): the zone, the damage, the hit point
    /// and the muzzle are kept, the animal is frozen and IsPlay is set. Ignored once a bullet
    /// was released.
    void Arm(BodyComponent& zone, const Shot& shot) override;
    /// True while the bullet camera plays.
    bool IsPlaying() const override { return IsPlay; }
    /// The bullet has arrived: the zone takes the shot's damage at point and its animal moves
    /// again. Nothing when the zone is gone.
    void Land(const glm::vec3& point);
    /// True once the bullet has been released (it is released at most once per mission).
    bool Released() const { return released_; }

    /// Registers the instance; finds the audio source.
    void Awake() override;
    /// Releases the bullet on the first frame that IsPlay is true.
    void Update() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    void Release();
    Sequence MuzzleParticles(glm::vec3 at);
    bool released_ = false;
};

} // namespace qm
