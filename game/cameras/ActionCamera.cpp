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
    MissionHooks& hooks = GameController::Hooks();
    hooks.actionCameraPlaying = [] { return Playing(); };
    hooks.armActionCamera = [](BodyComponent& zone, float damage, const glm::vec3& hitPoint) {
        if (ActionCamera* a = Instance()) a->Arm(zone, damage, hitPoint);
    };
}

void ActionCamera::OnDestroy() {
    if (InstanceRef().get() != this) return;
    InstanceRef().reset();
    MissionHooks& hooks = GameController::Hooks();
    hooks.actionCameraPlaying = nullptr;
    hooks.armActionCamera = nullptr;
}

void ActionCamera::Arm(BodyComponent& zone, float damage, const glm::vec3& hitPoint) {
    if (released_) return;
    TargetPoint = Ref<BodyComponent>(&zone);
    weaponDamage = damage;
    TargetHitPoint = hitPoint;
    zone.ActionCam(true);
    IsPlay = true;
}

void ActionCamera::Update() {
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
    if (!MainCamera && gc && gc->mainCamera) MainCamera = Ref<Camera>(gc->mainCamera->GetComponent<Camera>());
    const Transform* start = BulletStartPoint ? &BulletStartPoint->transform() : nullptr;
    // Without a muzzle point the bullet leaves from the player's eye.
    if (!start && MainCamera) start = &MainCamera->transform();
    const glm::vec3 from = start ? start->position() : transform().position();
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

Sequence ActionCamera::MuzzleParticles(glm::vec3 at) {
    co_await Wait(0.0015f);
    if (GameObject* p = GameObject::Instantiate(BulletParticles)) p->transform().SetPosition(at);
}

} // namespace qm
