/*
 * Flies the released bullet to the hit point and carries the mission from impact to its end.
 * OnEnable calls Begin, which takes the target from ActionCamera and derives style distances and
 * speeds. Update then moves the bullet until it is within actionDistance, where Impact runs once
 * and starts two sequences side by side: SlowMotion bends the time scale while ImpactEnd waits,
 * fades and calls EndMission. isTrigger separates flight from aftermath, and IsCameraSwitch lets
 * the rig be detached a single time.
 */
#include "BulletTravel.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <game/animals/BodyComponent.h>
#include <game/data/WrapIndex.h>
#include <game/mission/GameController.h>
#include <game/sfx/SoundController.h>

#include "ActionCamera.h"
#include "CameraFader.h"

namespace qm {

namespace {

// Beyond this distance both cruising speeds grow in proportion, so long shots take no longer.
constexpr float kLongShot = 45.f;

GameObject* RigOf(Animator* a) {
    if (!a || !a->transform().parent()) return nullptr;
    return &a->transform().parent()->gameObject();
}

// Whatever stops the dip (the end of the bullet's sequences, the bullet's destruction), the
// game must not stay slowed down.
struct RestoreTimeScale {
    // Points at the bullet's slowMotion_. A dip that finishes clears the flag itself, so the
    // destructor then leaves the time scale alone.
    bool* flag;
    ~RestoreTimeScale() {
        if (*flag) Time::SetTimeScale(1.f);
        *flag = false;
    }
};

} // namespace

std::size_t BulletTravel::StyleIndex(int actionId, std::size_t count) { return WrapIndex(actionId, count); }

void BulletTravel::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void BulletTravel::OnEnable() { Begin(); }

void BulletTravel::Begin() {
    ActionCamera* cam = ActionCamera::Instance();
    if (SoundController* s = SoundController::Instance()) s->OnFinalAction(false);
    IsCameraSwitch = false;
    isTrigger = false;
    if (GameObject* m = bulletModel.get()) m->SetActive(true);
    if (GameObject* b = blood.get()) b->SetActive(false);

    BulletSpeed = 0.1f;
    tempDelay = Time::time() + 1.f;

    BodyComponent* target = cam ? cam->TargetPoint.get() : nullptr;
    tempActionId = target ? target->ActionCameraIndex() : 0;
    // With no styles listed, the distances already set on the component stay in force.
    if (!actions.empty()) {
        const ActionData& a = actions[StyleIndex(tempActionId, actions.size())];
        actionDistance = a.Distance;
        maskDistance = a.MaskDistance;
    }
    if (Animator* anim = cameraAnimator.get()) anim->SetFloat("ActionId", static_cast<float>(tempActionId));

    // Without an ActionCamera the bullet aims at a point one unit ahead of itself.
    const glm::vec3 aimed = cam ? cam->TargetHitPoint : transform().position() + transform().forward();
    hitPoint = target ? target->getClosetBound(aimed) : aimed;

    if (AudioSource* s = audioSource.get(); s && fire) s->PlayOneShot(fire);
    fromDistance = glm::distance(transform().position(), hitPoint);
    // The last quarter of the path is flown at minSpeed: a 40 m shot slows down 10 m before the
    // hit point.
    speedChangeDistance = fromDistance * 0.25f;

    if (GameController* gc = GameController::Instance()) gc->SetThermal(false);
    if (AudioSource* s = audioSource.get(); s && trail) s->PlayOneShot(trail);

    // A negative base means nothing is stored yet. Scaling starts from the stored speeds each
    // time, so enabling the bullet again does not multiply an already raised speed.
    if (baseMaxSpeed_ < 0) {
        baseMaxSpeed_ = maxSpeed;
        baseMinSpeed_ = minSpeed;
    }
    maxSpeed = baseMaxSpeed_;
    minSpeed = baseMinSpeed_;
    // A 90 m shot gets a factor of 90 / 45 = 2, so a cruising speed of 5 becomes 10.
    if (fromDistance > kLongShot) {
        maxSpeed *= fromDistance / kLongShot;
        minSpeed *= fromDistance / kLongShot;
    }
}

void BulletTravel::Update() {
    fromDistance = glm::distance(transform().position(), hitPoint);
    // Impact sets isTrigger, so in the same frame the rig is detached below even if maskDistance
    // was never reached, and the flight step is skipped.
    if (!isTrigger && fromDistance <= actionDistance) Impact();
    if ((fromDistance < maskDistance || isTrigger) && !IsCameraSwitch) {
        IsCameraSwitch = true;
        if (GameObject* rig = RigOf(cameraAnimator.get())) rig->transform().SetParent(nullptr, true);
    }

    if (!isTrigger && fromDistance > actionDistance) {
        const float dt = Time::deltaTime();
        if (Time::time() > tempDelay) {
            // Closes a share of the gap to tempSpeed each frame, 4% at a frame time of 0.02 s. The
            // cap at 1 keeps a long frame from overshooting the wanted speed.
            BulletSpeed += (tempSpeed - BulletSpeed) * std::min(1.f, 2.f * dt);
            tempSpeed = fromDistance < speedChangeDistance ? minSpeed : maxSpeed;
        }
        transform().LookAt(hitPoint);
        transform().Translate({0.f, 0.f, dt * BulletSpeed}, Space::Self);
    }

    if (GameObject* m = bulletModel.get(); m && m->transform().childCount() > 0)
        m->transform().GetChild(0)->Rotate({0.f, 0.f, Time::time()}, Space::Self);
}

void BulletTravel::Impact() {
    BulletSpeed = 0;
    Animator* anim = cameraAnimator.get();
    if (anim) anim->SetInteger("State", 2);
    isTrigger = true;
    ActionCamera* cam = ActionCamera::Instance();
    // Cleared before Land, so whatever the damage sets off already finds ActionCamera::Playing()
    // false.
    if (cam) cam->IsPlay = false;

    if (GameObject* m = bulletModel.get()) m->SetActive(false);
    if (AudioSource* s = audioSource.get()) {
        s->loop = false;
        // Stopping comes before the hit sound, so that it ends the flight sound and not the
        // impact.
        s->Stop();
        if (hit) s->PlayOneShot(hit);
    }

    if (cam) cam->Land(hitPoint);

    if (anim && anim->transform().childCount() > 1) anim->transform().GetChild(1)->gameObject().SetActive(false);

    if (GameObject* b = blood.get()) {
        // Parented to the hit zone so the effect moves with the animal; the position and direction
        // are set afterwards.
        if (BodyComponent* target = cam ? cam->TargetPoint.get() : nullptr) b->transform().SetParent(&target->transform(), true);
        b->transform().SetPosition(hitPoint);
        b->transform().SetForward(-transform().forward()); // sprays back toward the shooter
        b->SetActive(true);
    }

    StartSequence(SlowMotion());
    StartSequence(ImpactEnd());
}

Sequence BulletTravel::SlowMotion() {
    slowMotion_ = true;
    RestoreTimeScale guard{&slowMotion_};
    for (float t = 0.f; t < 1.f;) {
        // Counts real frame time, because scaled time would slow the dip by its own effect. The
        // scale falls from 1 to 0.2 in about a third of a second (t = 0.5 gives 0.6), then climbs
        // back over about two seconds.
        t += Time::unscaledDeltaTime() * 3.f;
        Time::SetTimeScale(1.f - 0.8f * std::min(t, 1.f));
        co_await NextFrame();
    }
    for (float t = 0.f; t < 1.f;) {
        t += Time::unscaledDeltaTime() * 0.5f;
        Time::SetTimeScale(0.2f + 0.8f * std::min(t, 1.f));
        // The last step does not wait, so the flag is cleared in the same frame in which the scale
        // returns to 1.
        if (t < 1.f) co_await NextFrame();
    }
    slowMotion_ = false;
}

Sequence BulletTravel::ImpactEnd() {
    co_await EndOfFrame();
    // Waits in game time, which the dip stretches: its 2.3 real seconds pass only about 1.4 game
    // seconds, so the fade starts roughly 2.9 real seconds after the impact.
    co_await Wait(2.f);
    if (GameObject* rig = RigOf(cameraAnimator.get())) {
        if (Transform* blur = rig->transform().FindDeep("MotionBlur")) blur->gameObject().SetActive(false);
    }
    Ref<BulletTravel> self(this);
    // Captures a handle instead of this: if the bullet is destroyed before the screen is covered,
    // the mission still ends as won.
    CameraFader::Fade([self] {
        if (BulletTravel* b = self.get()) b->EndMission();
        else if (GameController* gc = GameController::Instance()) gc->OnGameEnd(0, true);
    });
    StopAllSequences();
}

void BulletTravel::EndMission() {
    if (GameObject* b = blood.get()) b->SetActive(false);
    if (GameObject* rig = RigOf(cameraAnimator.get())) rig->SetActive(false);
    if (ActionCamera* cam = ActionCamera::Instance(); cam && cam->actionPanel) cam->actionPanel->SetActive(false);
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (LevelManager* level = gc->currentLevel.get()) level->gameObject().SetActive(false);
    gc->OnGameEnd(0, true);
}

} // namespace qm
