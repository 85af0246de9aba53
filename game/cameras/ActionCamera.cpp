/*
 * Holds the decisive shot from the moment it is armed until it lands. Arm stores the zone, damage,
 * hit point and muzzle and raises IsPlay; the following Update calls Release, which poses and
 * activates the bullet. BulletTravel then reads TargetPoint and TargetHitPoint back through
 * Instance(), so Arm has to run before the activation. On impact BulletTravel clears IsPlay and
 * calls Land, which uses the stored damage.
 */
#include "ActionCamera.h"

#include <engine/audio/AudioSource.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <game/animals/BodyComponent.h>
#include <game/mission/GameController.h>

#include "BulletTravel.h"

namespace qm {

namespace {
Ref<ActionCamera>& InstanceRef() {
    static Ref<ActionCamera> instance;
    return instance;
}
} // namespace

ActionCamera* ActionCamera::Instance() { return InstanceRef().get(); }

bool ActionCamera::Playing() {
    ActionCamera* a = Instance();
    return a && a->IsPlay;
}

void ActionCamera::Awake() {
    InstanceRef() = Ref<ActionCamera>(this);
    audioSource = GetComponent<AudioSource>();
    if (BodyComponent* t = TargetPoint.get()) TargetHitPoint = t->transform().position();
}

void ActionCamera::OnDestroy() {
    // An instance that registered later stays in place when an older one is destroyed.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void ActionCamera::Arm(BodyComponent& zone, const Shot& shot) {
    if (released_) return;
    TargetPoint = Ref<BodyComponent>(&zone);
    weaponDamage = shot.damage;
    TargetHitPoint = shot.point;
    // A shot without a muzzle keeps the start point that was set before.
    if (shot.muzzle) BulletStartPoint = shot.muzzle;
    zone.ActionCam(true);
    IsPlay = true;
}

void ActionCamera::Land(const glm::vec3& point) {
    BodyComponent* target = TargetPoint.get();
    if (!target) {
        Log::Warning("ActionCamera: the hit zone is gone; no damage applied");
        return;
    }
    target->ActionCam(false);
    target->Damage(weaponDamage, point);
}

void ActionCamera::Update() {
    // IsPlay stays true for the whole flight, so released_ is what keeps later frames from
    // releasing again.
    if (IsPlay && !released_) Release();
}

void ActionCamera::Release() {
    GameObject* bullet = Bullet.get();
    if (!bullet) {
        Log::Error("ActionCamera: no bullet to release");
        return;
    }
    released_ = true;
    currentBullet = Bullet;
    GameController* gc = GameController::Instance();
    if (!MainCamera && gc) MainCamera = gc->mainCamera;
    const Transform* start = BulletStartPoint ? &BulletStartPoint->transform() : nullptr;
    // Without a muzzle point the bullet leaves from the player's eye.
    if (!start && MainCamera) start = &MainCamera->transform();
    const glm::vec3 from = start ? start->position() : transform().position();
    // The pose is set before activation because BulletTravel::Begin measures the shot's distance,
    // and from it the speeds, at the bullet's current position.
    bullet->transform().SetPosition(from);
    if (start) bullet->transform().SetRotation(start->rotation());
    bullet->SetActive(true); // its travel starts here

    if (AudioSource* s = audioSource.get(); s && fireSound) s->PlayOneShot(fireSound);
    bulletTravel = Ref<BulletTravel>(bullet->GetComponent<BulletTravel>());
    if (Camera* cam = MainCamera.get()) cam->SetEnabled(false);
    if (gc && gc->gameUI) gc->gameUI->SetScreen(ScreenName::Action);
    if (GameObject* panel = actionPanel.get()) panel->SetActive(true);
    if (BulletParticles) StartSequence(MuzzleParticles(from));
}

// Takes the position by value, since the sequence resumes after Release has returned.
Sequence ActionCamera::MuzzleParticles(glm::vec3 at) {
    co_await Wait(0.0015f);
    if (GameObject* p = GameObject::Instantiate(BulletParticles)) p->transform().SetPosition(at);
}

} // namespace qm
