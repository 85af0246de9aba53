/*
 * Moves the player's rig, keeps its health and turns its view toward a target after a shot. Two
 * kinds of movement run side by side: the sidestep slides the transform between two fixed end
 * points, while walking, jumping and climbing fill velocity_, which Update then passes to the
 * capsule with gravity. Update runs the sidestep first, then walking, then the capsule move, and
 * last the view height and animators. The running flag set on the way is also read by the rifle,
 * which lowers itself while it is true.
 */
#include "playercontroller.h"

#include <algorithm>
#include <cmath>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/Physics.h>
#include <engine/physics/RaycastHit.h>
#include <engine/ui/Text.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>

#include "camerarotate.h"
#include "genericShooter.h"
#include "playerrotate.h"

namespace qm {

namespace {

// These three helpers report an idle control when there is no input system, so the rig then simply
// stands still.
bool Held(const char* name) { return Input::Exists() && Input::GetButton(name); }
bool Down(const char* name) { return Input::Exists() && Input::GetButtonDown(name); }
float Axis(const char* name) { return Input::Exists() ? Input::GetAxis(name) : 0.f; }

// Probes skip the rig's own capsule and the rifle.
constexpr std::uint32_t kProbeMask = ~(GameLayers::Bit(GameLayers::Player) | GameLayers::Bit(GameLayers::Weapon));

} // namespace

void playercontroller::Awake() {
    capsule_ = GetComponent<CharacterController>();
    if (!headanimator && head) headanimator = head->GetComponent<Animator>();
    // Kept as the full value from which Damage works out the health percentage.
    startHitpoints_ = hitpoints;
}

void playercontroller::Start() {
    // The end points come from where the mission placed the rig.
    const glm::vec3 p = transform().position();
    // Both ends are fixed in the world along the rig's right at this moment, so turning later
    // doesn't move them.
    positionLeft_ = p - transform().right() * leftLength;
    positionRight_ = p + transform().right() * rightLength;
    tempTime_ = Time::time();
}

void playercontroller::Update() {
    const float dt = Time::deltaTime();
    const float now = Time::time();
    // The sidestep assigns running outright and walking can only raise it. In the other order, a
    // sprint would be wiped out in the same frame.
    Sidestep(dt, now);
    Walking(dt, now);

    // Gravity and view height.
    if (CharacterController* c = capsule_.get()) {
        Move(velocity_ * dt);
        if (!Grounded() && !ladder_) {
            // Gravity is added after the move, so it counts from the next frame. On the ground
            // only downward speed is cleared, which leaves a jump's upward speed alone.
            velocity_.y -= gravity * dt;
        } else if (velocity_.y < 0.f) {
            velocity_.y = 0.f;
        }
        (void)c;
    }
    if (GameObject* cam = mycamera.get()) {
        glm::vec3 lp = cam->transform().localPosition();
        const float want = crouching_ ? cameralowposition : camerahighposition;
        // Eases the camera toward the crouched or standing height, closing 8 percent of the gap in
        // a 0.02 s frame.
        lp.y += (want - lp.y) * std::clamp(4.f * dt, 0.f, 1.f);
        cam->transform().SetLocalPosition(lp);
    }
    const bool sidestepping = isLeftMove_ || isRightMove_;
    // The sidestep doesn't touch velocity_, so the animators get a fixed 6 instead of a speed that
    // would read as standing.
    SetAnimators(sidestepping ? 6.f : glm::length(velocity_), dt);
}

void playercontroller::Sidestep(float dt, float now) {
    tempLeft_ = Held("Left");
    tempRight_ = Held("Right");
    if (GameController* gc = GameController::Instance(); gc && gc->thermalTime > 0.f && Down("Thermal")) {
        gc->SetThermal(!gc->isThermal);
    }
    if (tempRight_) {
        isRightMove_ = true;
        isLeftMove_ = tempLeft_;
        // Keeps the slide going for 0.3 s after the button was last held. Released at 10.0 s, it
        // runs until just past 10.3 s, when the last branch copies the idle buttons.
        tempTime_ = now + 0.3f;
    } else if (tempLeft_) {
        isRightMove_ = false;
        isLeftMove_ = true;
        tempTime_ = now + 0.3f;
    } else if (now > tempTime_) {
        isLeftMove_ = tempLeft_;
        isRightMove_ = tempRight_;
        tempTime_ = now + 0.3f;
    }
    const bool moving = isLeftMove_ || isRightMove_;
    running = moving && !crouching_;
    if (!moving) return;
    const bool left = isLeftMove_; // left wins when both are set
    const glm::vec3 pos = transform().position();
    glm::vec3 target = left ? positionLeft_ : positionRight_;
    // The height is levelled first, so that the distance below is purely horizontal.
    target.y = pos.y;
    const float d = glm::length(target - pos);
    if (d > 0.4f) {
        const glm::vec3 side = transform().right() * (left ? -0.5f : 0.5f);
        RaycastHit hit;
        // Probes down from one unit above and half a unit to the side of travel, to follow rising
        // or falling ground. On a miss the present height is kept.
        if (Physics::Raycast(pos + transform().up() + side, -transform().up(), hit, Physics::Infinity, kProbeMask)) {
            target.y = hit.point.y;
        }
        // Dividing by the distance turns the blend into a constant speed. With 4 units to go, a
        // speed of 2 and a frame of 0.02 s, the share is 0.01 and the step 0.04.
        const float f = std::clamp(dt * positionSpeed / d, 0.f, 1.f);
        transform().SetPosition(pos + (target - pos) * f);
    } else {
        // Within 0.4 units counts as arrived. Clearing running here lets the rifle come up even
        // while the button is still held.
        isLeftMove_ = isRightMove_ = false; // arrived
        running = false;
    }
}

void playercontroller::Walking(float dt, float now) {
    // Crouch toggles on press unless something is just above the head.
    if (Down("Crouch")) {
        if (crouching_) {
            // Standing up needs 2.2 units free above the rig's position. When blocked, the crouch
            // stays and the height set below is the crouched one again.
            if (!Physics::Raycast(transform().position(), transform().up(), 2.2f, mask & kProbeMask)) crouching_ = false;
        } else {
            crouching_ = true;
        }
        if (CharacterController* c = capsule_.get()) c->SetHeight(crouching_ ? crouchHeight : normalHeight);
    }
    const float h = Axis("Horizontal");
    const float v = Axis("Vertical");
    bool fast = false;
    float moveSpeed = crouching_ ? crouchspeed : normalspeed;
    // Sprinting needs the second fire button and a clear push forward, and isn't possible while
    // crouching.
    if (!crouching_ && Held("Fire2") && v > 0.5f) {
        moveSpeed = runspeed;
        fast = true;
    }
    if (fast) running = true;
    glm::vec3 fwd(0, 0, 1), right(1, 0, 0);
    if (GameObject* cam = mycamera.get()) {
        fwd = cam->transform().forward();
        right = cam->transform().right();
    } else {
        fwd = transform().forward();
        right = transform().right();
    }
    // Flattened and normalised again so that looking up or down doesn't slow the walk. The length
    // test avoids dividing by zero when the view points straight up or down.
    fwd.y = right.y = 0.f;
    if (glm::length(fwd) > 1e-4f) fwd = glm::normalize(fwd);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    glm::vec3 planar = (fwd * v + right * h);
    // Full forward plus full sideways has length 1.41 and is cut to 1, so diagonals aren't faster.
    // A half push stays at half speed.
    if (glm::length(planar) > 1.f) planar = glm::normalize(planar);
    if (capsule_ && ladder_) {
        // Climbing: forward input goes up the ladder, no gravity.
        velocity_ = glm::vec3(0.f, v * climbspeed, 0.f) + right * h * climbspeed;
        Footsteps(climbspeed, now);
        // Leaves before the ground code, so time on a ladder doesn't add to airTime_ and can't
        // cause fall damage.
        return;
    }
    if (capsule_) {
        velocity_.x = planar.x * moveSpeed;
        velocity_.z = planar.z * moveSpeed;
        const bool grounded = Grounded();
        if (Held("Jump") && grounded && now >= nextJump_) {
            // jumpHeight acts as the take-off speed, not as a height: the rise also depends on
            // gravity.
            velocity_.y = jumpHeight;
            nextJump_ = now + jumpinterval;
            if (headanimator) headanimator->SetBool("jump", true);
        }
        if (!grounded) {
            airTime_ += dt;
        } else {
            // Damage grows with the time in the air, once per landing. With falldamage 10, a fall
            // of 1.5 s above the threshold costs 30. airTime_ must be reset only after this test.
            if (!wasGrounded_ && airTime_ > falltreshold) Damage(airTime_ * falldamage * 2.f);
            if (!wasGrounded_ && now >= nextLand_) {
                if (AudioSource* s = footsource.get(); s && landsound) s->PlayOneShot(landsound, 1.f);
                nextLand_ = now + 0.8f;
            }
            if (!wasGrounded_ && headanimator) headanimator->SetBool("jump", false);
            airTime_ = 0.f;
        }
        wasGrounded_ = grounded;
        Footsteps(moveSpeed, now);
    }
}

void playercontroller::Footsteps(float currentSpeed, float /*now*/) {
    AudioSource* s = footsource.get();
    if (!s) return;
    glm::vec3 planar = velocity_;
    if (!ladder_) planar.y = 0.f;
    // Counts as moving from a tenth of the expected speed. The test for a positive speed comes
    // first to avoid dividing by zero.
    const bool moving = currentSpeed > 0.f && glm::length(planar) / currentSpeed >= 0.1f && (ladder_ || Grounded());
    std::shared_ptr<AudioClip> want = ladder_ ? climbloop : crouching_ ? crouchloop : running ? runloop : walkloop;
    if (!moving || !want) {
        if (s->loop && s->isPlaying()) s->Stop();
        return;
    }
    // Starts the loop only when the clip changes or has stopped. Otherwise it would begin anew
    // each frame.
    if (s->clip() != want || !s->isPlaying()) {
        s->loop = true;
        s->SetClip(want);
        s->Play();
    }
}

void playercontroller::OnTriggerEnter(Component& other) {
    if (other.gameObject().CompareTag("Ladder")) ladder_ = true;
}

void playercontroller::OnTriggerExit(Component& other) {
    if (other.gameObject().CompareTag("Ladder")) ladder_ = false;
}

void playercontroller::Move(const glm::vec3& motion) {
    CharacterController* c = capsule_.get();
    if (!c) return;
    // A firing position over nothing keeps its height instead of falling for ever.
    glm::vec3 m = motion;
    if (m.y < 0.f && !Physics::Raycast(transform().position() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, Physics::Infinity, kProbeMask)) {
        m.y = 0.f;
        velocity_.y = 0.f;
    }
    c->Move(m);
}

// Without a capsule the answer is true, so the animators show standing.
bool playercontroller::Grounded() const {
    const CharacterController* c = capsule_.get();
    if (!c) return true;
    if (c->isGrounded()) return true;
    // Nothing below at all counts as standing (see Move).
    return !Physics::Raycast(transform().position() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, Physics::Infinity, kProbeMask);
}

void playercontroller::SetAnimators(float speedValue, float dt) {
    // Damped toward the value like a float parameter with a damp time.
    const float k = std::clamp(dt / std::max(dampTime * 0.1f, 1e-3f), 0.f, 1.f);
    // With dampTime 1 and a frame of 0.02 s, k is 0.2, so a change from 0 to 6 first shows 1.2.
    // The small floor in the divisor covers a dampTime of zero.
    animSpeed_ += (speedValue - animSpeed_) * k;
    for (GameObject* o : {head.get(), weaponroot.get()}) {
        if (!o) continue;
        if (auto* a = o->GetComponent<Animator>(); a && a->controller()) {
            a->SetBool("grounded", Grounded());
            a->SetFloat("speed", animSpeed_);
        }
    }
}

void playercontroller::OnDeath() {
    if (GameObject* e = deathEffect.get()) e->SetActive(true);
    if (auto* w = GetComponentInChildren<genericShooter>()) w->doRetract();
    hitpoints = 0;
    if (headanimator) headanimator->SetTrigger("Death");
    if (GameController* gc = GameController::Instance()) gc->OnGameEnd(0.75f, false);
}

void playercontroller::LookOnce(Ref<GameObject> target) {
    if (!target || !gameObject().activeInHierarchy()) return;
    StartSequence(LookOnceSeq(std::move(target)));
}

Sequence playercontroller::LookOnceSeq(Ref<GameObject> target) {
    co_await Wait(2.f);
    // Checked after the wait, so aiming again within two seconds of the shot cancels the turn and
    // any others still pending.
    if (Held("Aim")) {
        // The player is aiming: leave the view alone.
        StopAllSequences();
        co_return;
    }
    // Resolved only now, since the target may have been destroyed during the wait.
    GameObject* t = target.get();
    if (t) {
        if (auto* yaw = GetComponent<playerrotate>()) yaw->SetTargetRotation(t->transform());
        if (GameObject* pivot = recoilCamera.get()) {
            if (auto* pitch = pivot->GetComponent<camerarotate>()) {
                // Looks one unit above the target's position, not at its origin.
                const glm::vec3 p = t->transform().position() + transform().up();
                const glm::vec3 from = pivot->transform().position();
                if (glm::length(p - from) > 1e-4f) {
                    glm::quat look = LookRotation(p - from);
                    // The pitch is a local angle of the pivot, so the world direction is first
                    // brought into the parent's space. The value set below is only a goal:
                    // camerarotate clamps it to its limits and blends toward it.
                    if (Transform* parent = pivot->transform().parent()) look = glm::inverse(parent->rotation()) * look;
                    // Read in (-180, 180] so a target above the view is looked up at.
                    pitch->rotationY = -WrapAngle(QuatToEuler(look).x);
                }
            }
        }
    }
    co_await EndOfFrame();
    StopAllSequences(); // also ends any other look-once still waiting
}

void playercontroller::Damage(float d) {
    AudioSource* s = footsource.get();
    if (s && !s->isPlaying() && !hurtsounds.empty()) {
        int i = Random::Range(0, static_cast<int>(hurtsounds.size()));
        // Avoids the same cry twice running by taking the next one. With three sounds, drawing 2
        // after 2 gives 0.
        if (hurtsounds.size() > 1 && i == lastHurt_) i = (i + 1) % static_cast<int>(hurtsounds.size());
        lastHurt_ = i;
        s->SetPitch(Random::Range(0.9f, 1.0f));
        s->PlayOneShot(hurtsounds[static_cast<std::size_t>(i)], 1.f);
    }
    // A shield keeps the hit points but not the silence: the sound and the health text are handled
    // either way.
    if (!IsShield) hitpoints -= d;
    if (Text* t = healthtext.get()) {
        // 60 left of 80 shows 75. A starting value of zero shows 0 instead of dividing by it.
        const float pct = startHitpoints_ > 0.f ? hitpoints / startHitpoints_ * 100.f : 0.f;
        t->SetText(std::to_string(static_cast<long>(std::nearbyint(pct))));
    }
}

} // namespace qm
