/*
 * Turns button reads into poses, shots, reloads and scope changes for the held rifle. Awake finds
 * the parts, Start loads the selected upgrade and raises the weapon through onstart, and Update
 * then works in a fixed order: its early steps act on the spread and view targets left by the
 * previous frame, and its pose step sets new ones. Work that takes time (bolt cycle, reload, scope
 * delay, grenade or melee) runs in sequences that answer to Update through shared flags such as
 * canfire_, canaim_, isreloading_ and autoReload_. Before changing one of these flags, check both
 * the frame steps and the sequences that restore it.
 */
#include "genericShooter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <engine/anim/Animation.h>
#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/ParticleSystem.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>

#include "ShotResolver.h"
#include "WeaponComponent.h"
#include "camerarotate.h"
#include "playercontroller.h"
#include "weaponselector.h"

namespace qm {

namespace {

// True for as long as the button is down, so code that wants one action per press must call
// ReleaseButton after acting.
bool Pressed(const char* name) { return Input::Exists() && Input::GetButton(name); }

// The callback is taken by value so that it lives in the sequence's own frame and is still there
// after the wait.
Sequence AfterSeconds(float seconds, std::function<void()> then) {
    co_await Wait(seconds);
    then();
}

} // namespace

void genericShooter::ReleaseButton(const char* name) {
    if (Input::Exists()) Input::Get().ForceRelease(name);
}

bool genericShooter::BulletCameraPlaying() const { return GameController::ActionCameraPlaying(); }

bool genericShooter::AnimPlaying() const {
    Animation* a = myanimation_.get();
    return a && a->isPlaying();
}

void genericShooter::PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip, 1.f);
}

void genericShooter::ShowAIM(bool show) {
    if (weaponselector* inv = inventory_.get()) inv->showAIM(show);
}

void genericShooter::ShowAmmo() {
    if (weaponselector* inv = inventory_.get()) inv->ShowAmmo(currentammo, clipSize);
}

void genericShooter::Awake() {
    if (GameObject* f = rayfirer.get()) weaponfirer_ = f->GetComponent<ShotResolver>();
    if (GameObject* p = player.get()) {
        playercontrol_ = p->GetComponent<playercontroller>();
        inventory_ = p->GetComponent<weaponselector>();
    }
    myanimation_ = GetComponentInChildren<Animation>(true);
    if (GameObject* r = recoilCamera.get()) cameracontroller_ = r->GetComponent<camerarotate>();
    // The clip of the selected rifle is known from the start: the first raise, before Start
    // loads the rest of the weapon's data, already shows it.
    if (const WeaponUpgrade* up = SelectedUpgrade()) currentammo = clipSize = static_cast<int>(up->ClipSize);
    // These two messages let other objects raise the weapon again or put it away. Raising goes
    // through the same onstart as the first start.
    Bind("doNormal", [this] { onstart(); });
    Bind("doRetract", [this] { doRetract(); });
}

// Null is a normal answer here. Callers then keep the values already set on the component.
const WeaponUpgrade* genericShooter::SelectedUpgrade() const {
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return nullptr;
    return &c->GetWeapon(static_cast<WeaponType>(c->SelectedWeapon())).CurrentUpgrade();
}

void genericShooter::SetWeaponData() {
    if (const WeaponUpgrade* up = SelectedUpgrade()) {
        // Weapon number 2 takes skin 0. A smaller number gives a negative index, which SetSkins
        // wraps into its list.
        if (auto* look = GetComponentInChildren<WeaponComponent>(true)) look->SetSkins(Controller::Instance()->SelectedWeapon() - 2);
        damage = up->Power;
        currentammo = clipSize = static_cast<int>(up->ClipSize);
        InfraredTime = up->InfraredTime;
    }
    tempFireRate_ = 0;
    if (GameController* gc = GameController::Instance()) gc->SetThermal(InfraredTime);
}

void genericShooter::Start() {
    SetWeaponData();
    // Changes nothing when an upgrade was loaded. Without one, the rounds set on the component
    // become the clip's capacity.
    clipSize = currentammo;
    nextField_ = normalFOV;
    weaponnextfield_ = weaponnormalFOV;
    if (Animation* a = myanimation_.get()) a->Stop();
    // Remembered before the scope code can blank the mask, because SetScope needs the full value
    // to bring the weapon back into view.
    if (Camera* wc = weaponcamera.get(); wc && weaponLayers == 0) weaponLayers = wc->cullingMask;
    onstart();
    autoReload_ = false;
    if (GameController* gc = GameController::Instance()) {
        mainCamera_ = gc->mainCamera;
        // The main camera's field of view while aiming: Update reads it as the target of the zoom.
        gc->zoomValue = 27;
    }
    started_ = true;
}

void genericShooter::onstart() {
    if (AudioSource* s = myAudioSource.get()) s->Stop();
    if (AudioSource* s = fireAudioSource.get()) s->Stop();
    if (!weaponfirer_ && rayfirer) weaponfirer_ = rayfirer->GetComponent<ShotResolver>();
    if (ShotResolver* f = weaponfirer_.get()) {
        // The firer works on copies, so these are handed over again each time the weapon is
        // raised. Start loads the upgrade first, otherwise the old damage would be copied.
        f->range = range;
        f->force = force;
        f->damage = damage;
        f->projectilecount = projectilecount;
        f->inaccuracy = inaccuracy_;
        f->muzzlePoint = actionCameraStart; // the bullet camera's bullet leaves from here
    }
    if (!inventory_ && player) inventory_ = player->GetComponent<weaponselector>();
    ShowAIM(false);
    SetScope(false);
    // Has to come before the reload below, which refuses to start while an animation is playing.
    if (Animation* a = myanimation_.get()) a->Stop();
    if (isreloading_) {
        // An interrupted reload (the weapon was put away mid-way) is run again.
        isreloading_ = false;
        reload();
    } else {
        if (GameObject* c = clipShell.get()) c->SetActive(true);
        PlayOnce(myAudioSource.get(), readySound);
        if (Animation* a = myanimation_.get(); a && a->GetClip(readyAnim)) a->Play(readyAnim);
        canaim_ = canfire_ = true;
        ShowAIM(true);
    }
    ShowAmmo();
}

void genericShooter::doRetract() {
    if (Animation* a = myanimation_.get(); a && a->GetClip(hideAnim)) a->Play(hideAnim);
}

void genericShooter::Update() {
    const float dt = Time::deltaTime();
    // 1. Reload on request while the clip is not full and the reserve has rounds.
    if (Pressed("Reload") && currentammo != clipSize && ammo > 0) reload();
    // 2. The firer uses the spread of the previous frame.
    if (ShotResolver* f = weaponfirer_.get()) f->inaccuracy = inaccuracy_;
    // 3. Fields of view.
    const float k = std::clamp(10.f * dt, 0.f, 1.f);
    if (!mainCamera_) {
        if (GameController* gc = GameController::Instance()) mainCamera_ = gc->mainCamera;
    }
    // Closes a share of the remaining gap per frame, so the zoom starts fast and settles softly.
    // With a frame of 0.02 s the share is 0.2, and going from 65 to 27 degrees the first step
    // lands on 57.4. The clamp on k stops a long frame from overshooting.
    if (Camera* m = mainCamera_.get()) m->SetFieldOfView(m->fieldOfView() + (nextField_ - m->fieldOfView()) * k);
    if (Camera* w = weaponcamera.get()) w->SetFieldOfView(w->fieldOfView() + (weaponnextfield_ - w->fieldOfView()) * k);
    // 4.
    if (weaponselector* inv = inventory_.get()) inv->currentammo = currentammo;
    // 5. Grenade and melee, where the scene gives them.
    if (grenadethrower && Pressed("ThrowGrenade") && !AnimPlaying() && canfire_) {
        weaponselector* inv = inventory_.get();
        // Needs a grenade in stock and more than one second since the last throw. The time is kept
        // in the inventory, not in this weapon.
        if (inv && inv->grenade > 0 && Time::timeSinceLevelLoad() - inv->lastGrenade > 1.f) {
            inv->lastGrenade = Time::timeSinceLevelLoad();
            GrenadeOrMelee(grenadethrower.get(), "throwstuff");
        }
    }
    if (meleeweapon && Pressed("Melee") && !AnimPlaying() && canfire_ && !meleeweapon->activeSelf()) {
        GrenadeOrMelee(meleeweapon.get(), "melee");
    }
    // 6. Empty clip.
    if (currentammo <= 0) {
        // With the reserve empty too, the trigger and reloading are locked, and a pull gives the
        // dry click, not restarted while the source is still playing.
        if (ammo <= 0) {
            canfire_ = canreload_ = false;
            AudioSource* s = myAudioSource.get();
            if (Pressed("Fire1") && s && !s->isPlaying()) PlayOnce(s, emptySound);
        } else if (autoReload_) {
            reload();
        }
    }
    // 7. Trigger and crosshair.
    if (!isreloading_ && canfire_) {
        // Aiming is recognised by the target that the pose step stored last frame, so the overlay
        // follows the pose by one frame. The exact comparison works because the value is assigned
        // unchanged, but weaponaimFOV and weaponnormalFOV must differ or the hip would count as
        // aiming.
        const bool aimRequested = weaponnextfield_ == weaponaimFOV;
        ShowAIM(!aimRequested);
        SetScope(aimRequested);
        // Time must be past the mark that fire() set, and the zoom lock must be open. The round
        // count is checked here because fire() doesn't check it.
        if (currentammo >= 1 && Time::time() > tempFireRate_ && Pressed("Fire1") && _ShootAfterZoom) {
            ReleaseButton("Fire1"); // one shot per press
            fire();
            GameController* gc = GameController::Instance();
            if (gc && !gc->enemyObjs.empty() && gc->enemyObjs.front()) {
                if (playercontroller* pc = playercontrol_.get()) pc->LookOnce(gc->enemyObjs.front());
            }
        }
    } else {
        // Drops a press made while the weapon is busy, so it doesn't go off as a late shot once
        // the weapon is ready.
        ReleaseButton("Fire1");
        ShowAIM(false);
        SetScope(false);
    }
    // 8. Pose.
    const float step = speed * dt;
    const bool running = playercontrol_ && playercontrol_->running;
    // Putting away wins over running, and running wins over aiming. The first two also send both
    // cameras back to their normal view.
    if (retract_) {
        canaim_ = canfire_ = false;
        MoveToward(retractPos, step);
        nextField_ = normalFOV;
        weaponnextfield_ = weaponnormalFOV;
    } else if (running) {
        canfire_ = false;
        MoveToward(runposition, step);
        wantedrotation_ = {runXrotation, runYrotation, 0.f};
        nextField_ = normalFOV;
        weaponnextfield_ = weaponnormalFOV;
    } else {
        wantedrotation_ = normalRotation;
        const bool aimHeld = Pressed("Aim") || (Input::Exists() && Input::GetAxis("Aim") > 0.1f);
        if (aimHeld && canaim_) {
            inaccuracy_ = spreadAim;
            MoveToward(aimposition, step);
            weaponnextfield_ = weaponaimFOV;
            GameController* gc = GameController::Instance();
            nextField_ = gc ? gc->zoomValue : normalFOV;
            if (ShotResolver* f = weaponfirer_.get()) f->EnemyFinder();
            // Gives the trigger back after a run, which took it away. If clip and reserve are both
            // empty, the empty-clip step clears it again before the trigger is read.
            canfire_ = true;
        } else {
            inaccuracy_ = spreadNormal;
            MoveToward(normalposition, step);
            nextField_ = normalFOV;
            weaponnextfield_ = weaponnormalFOV;
        }
    }
    // 9. Rotation blend.
    const float f = std::clamp(3.f * step, 0.f, 1.f);
    transform().SetLocalRotation(glm::slerp(transform().localRotation(), EulerToQuat(wantedrotation_), f));
}

// Moves at constant speed and lands exactly on the target once the rest fits into one step. From
// 0.05 away with steps of 0.02 it arrives on the third call.
void genericShooter::MoveToward(const glm::vec3& target, float step) {
    const glm::vec3 p = transform().localPosition();
    const glm::vec3 d = target - p;
    const float len = glm::length(d);
    transform().SetLocalPosition(len <= step || len == 0.f ? target : p + d / len * step);
}

void genericShooter::fire() {
    // A clip still playing, such as the raise or the bolt, blocks the shot before any round or
    // time is spent.
    if (AnimPlaying()) return;
    tempFireRate_ = Time::time() + fireRate;
    // The resolver goes first because its shot can start the bullet camera, and the next check
    // depends on that.
    if (ShotResolver* f = weaponfirer_.get()) f->fire();
    if (BulletCameraPlaying()) {
        // The bullet camera shows this shot; the rifle stays quiet.
        currentammo -= 1;
        return;
    }
    glm::vec3 p = transform().localPosition();
    // Kicks the rifle back by 0.01 to 0.05 along its own z. Nothing resets this directly:
    // MoveToward pulls the weapon back to its pose in the following frames.
    p.z += Random::Range(-0.05f, -0.01f);
    transform().SetLocalPosition(p);
    if (playercontroller* pc = playercontrol_.get(); pc && pc->headanimator) pc->headanimator->SetTrigger("Fire");
    if (GameObject* smoke = muzzlesmoke.get()) {
        if (auto* ps = smoke->GetComponent<ParticleSystem>()) ps->Emit(1);
    }
    if (GameObject* flash = muzzle.get()) {
        flash->SetActive(true);
        // The delayed step holds its own Ref and looks the object up again, so a flash destroyed
        // in the meantime is skipped.
        Ref<GameObject> m = muzzle;
        StartSequence(AfterSeconds(0.2f, [m] {
            if (GameObject* o = m.get()) o->SetActive(false);
        }));
    }
    PlayOnce(fireAudioSource.get(), fireSound);
    if (Animation* a = myanimation_.get(); a && a->GetClip(fireAnim)) {
        a->SetSpeed(fireAnim, fireAnimSpeed);
        a->Play(fireAnim);
    }
    const int reserve = ammo;
    currentammo -= 1;
    // With rounds left in the clip, the bolt cycle follows after 0.3 s. After the last round,
    // autoReload_ is set after 0.5 s instead, and Update's empty-clip step then starts the reload.
    // With no reserve, neither happens.
    if (reserve >= 1) {
        if (currentammo > 0 || autoReload_) {
            StartSequence(AfterSeconds(0.3f, [this] { BeginReadyFire(); }));
        } else {
            StartSequence(AfterSeconds(0.5f, [this] { autoReload_ = true; }));
        }
    }
    if (shell && shellPos) {
        Prefab tmpl = shell;
        Ref<GameObject> at = shellPos;
        // Template and spawn point are captured by value, and the pose is read after the delay, so
        // the case appears where the rifle is by then.
        StartSequence(AfterSeconds(shellejectdelay, [tmpl, at] {
            GameObject* spot = at.get();
            if (!spot) return;
            GameObject* c = GameObject::Instantiate(tmpl);
            if (!c) return;
            c->transform().SetPosition(spot->transform().position());
            c->transform().SetRotation(spot->transform().rotation());
            if (auto* rb = c->GetComponent<Rigidbody>()) {
                rb->AddRelativeForce({30.f, 80.f, 0.f});
                rb->AddRelativeTorque({500.f, 20.f, 800.f});
            }
        }));
    }
    ShowAmmo();
}

void genericShooter::BeginReadyFire() {
    // The weapon is passed as a parameter because parameters are copied into the sequence's frame,
    // while captures would vanish with the temporary lambda at the first wait.
    StartSequence([](genericShooter* self) -> Sequence {
        // The bolt cycle borrows the reload flag. For 0.8 s Update therefore holds the trigger,
        // lowers the scope and returns the rifle to the hip, and reload() refuses to start.
        self->isreloading_ = true;
        self->canaim_ = false;
        self->PlayOnce(self->myAudioSource.get(), self->reloadSound);
        if (Animation* a = self->myanimation_.get(); a && a->GetClip(self->nextFire)) {
            a->SetSpeed(self->nextFire, 1.15f);
            a->Play(self->nextFire);
        }
        co_await Wait(0.8f);
        self->isreloading_ = false;
        self->canaim_ = true;
        self->autoReload_ = false;
    }(this));
}

void genericShooter::reload() {
    if (AnimPlaying() || !canreload_ || isreloading_) return;
    Animation* a = myanimation_.get();
    // Without an Animation the length is 0, so the waits below are empty and the rounds still move
    // over.
    const float L = a ? a->length(reloadAnim) : 0.f;
    StartSequence([](genericShooter* self, float len) -> Sequence {
        self->isreloading_ = true;
        self->canaim_ = false;
        co_await Wait(0.5f * len);
        // Top the clip up from the reserve: rounds still in the clip are kept.
        const int n = std::clamp(self->clipSize - std::max(self->currentammo, 0), 0, self->ammo);
        // With a clip of 5 holding 2 and a reserve of 10, n is 3 and the clip is full. With a
        // reserve of 2, n is 2 and the clip ends at 4.
        self->ammo -= n;
        self->currentammo = std::max(self->currentammo, 0) + n;
        // Rounds arrive at half the clip's length, and control returns at 1.1 times the length.
        // For a 2 s clip that is 1.0 s and 2.2 s.
        co_await Wait(0.6f * len);
        self->isreloading_ = false;
        self->canaim_ = true;
        self->autoReload_ = false;
        self->ShowAmmo();
    }(this, L));
    if (GameObject* c = clipShell.get()) {
        c->SetActive(false);
        Ref<GameObject> clip = clipShell;
        // Uses the same half-length delay as the round transfer, so the magazine reappears as the
        // count is filled.
        StartSequence(AfterSeconds(0.5f * L, [clip] {
            if (GameObject* o = clip.get()) o->SetActive(true);
        }));
    }
    PlayOnce(myAudioSource.get(), reloadSound);
    if (a && a->GetClip(reloadAnim)) a->Play(reloadAnim);
}

void genericShooter::SetScope(bool active) {
    // Update calls this in each frame, so an unchanged state must leave before any sequence is
    // started.
    if (!isCanvasScope || active == IsAim) return;
    // Locks on scoping in and on scoping out. Only the second sequence below can open the trigger
    // again.
    if (ShootAfterZoom) {
        _ShootAfterZoom = false;
        ReleaseButton("Fire1");
    }
    IsAim = active;
    if (BulletCameraPlaying()) {
        if (Camera* w = weaponcamera.get()) w->cullingMask = 0;
        return;
    }
    // Reads IsAim when the delay ends, not the value passed in. If the scope opens at 0 s and
    // closes at 0.1 s, the closing step runs at 0.15 s and the older opening step at 0.2 s, which
    // then sees false and keeps the overlay off.
    StartSequence(AfterSeconds(active ? 0.2f : 0.05f, [this] {
        GameController* gc = GameController::Instance();
        if (!gc) return;
        if (MissionHud* hud = gc->gameUI.get()) hud->SetScope(scopeIndex, IsAim);
        // Behind the overlay the weapon model is not drawn.
        if (Camera* w = weaponcamera.get()) w->cullingMask = IsAim ? 0u : weaponLayers;
    }));
    StartSequence(AfterSeconds(active ? 0.5f : 0.05f, [this, active] {
        // Opens the trigger only if the player still holds the aim after the zoom has settled.
        // After scoping out it stays locked until the next zoom.
        if (ShootAfterZoom && Pressed("Aim")) _ShootAfterZoom = active;
    }));
}

void genericShooter::GrenadeOrMelee(GameObject* object, const char* message) {
    StartSequence([](genericShooter* self, Ref<GameObject> obj, std::string msg) -> Sequence {
        // Cleared first, because Update tests canfire_ before starting another throw or strike.
        // retract_ then moves the rifle to its put-away pose.
        self->canfire_ = false;
        self->retract_ = true;
        GameObject* o = obj.get();
        if (!o) co_return;
        o->SetActive(true);
        o->BroadcastMessage(msg);
        float len = 0.f;
        if (auto* a = o->GetComponentInChildren<Animation>()) {
            // The length of the object's default clip decides how long the rifle stays away.
            // Without an Animation it is 0.
            len = a->length(a->defaultClip());
        }
        co_await Wait(len);
        self->retract_ = false;
        self->canaim_ = self->canfire_ = true;
        // Looked up again because the object may have been destroyed during the wait.
        if (GameObject* again = obj.get()) again->SetActive(false);
    }(this, Ref<GameObject>(object), message));
}

} // namespace qm
