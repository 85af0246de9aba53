/*
 * Runs an animal as sequences over a navigation agent. Start finds the components and subscribes
 * to the mission's two relays: a move signal starts Walk, while an alert stops the running
 * sequences and starts Charge or Flight. These sequences set a destination through SetAgent and
 * then poll IsReached, which also tilts the model and, during a charge, refreshes the destination.
 * A lethal Damage stops the sequences and disables the agent before it reports the death. The
 * health bar compares Value with MaxValue, which Start copies, so Value must be set before then.
 */
#include "AI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <engine/anim/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/render/Color.h>
#include <engine/render/GUI.h>
#include <engine/render/Screen.h>
#include <game/sfx/SoundController.h>
#include <game/mission/GameController.h>

namespace qm {

namespace {

// A missing component and a disabled one count alike, so callers need one test.
bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// The rotation that turns `from` onto `to` (both unit length).
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    if (d > 0.99999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    // Opposite vectors have no unique rotation axis; x will do because GroundRotation passes the y
    // axis as `from`.
    if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    return glm::rotation(from, to);
}

void PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (SoundController* s = SoundController::Instance()) s->PlaySound2(clip);
}

} // namespace

// With No as the kind, OnAlert ignores every alert until another value is set.
AI::AI() { onAlert = EnemyAlert::No; }

void AI::Start() {
    MaxValue = Value;
    IsAlive = true;
    anim = GetComponentInChildren<Animator>();
    agent = GetComponent<NavMeshAgent>();
    StartRotaton();
    if (GameController* gc = GameController::Instance()) {
        // Both callbacks capture this, which is why OnDestroy resets the links.
        alertLink_ = gc->Alert.Subscribe([this](int i) { OnAlert(i); });
        moveLink_ = gc->OnMove.Subscribe([this](int i) { OnTragetMove(i); });
    }
    // Called directly, this starts at once an animal whose OnMove is GamePlay; one with another
    // value returns early and keeps its subscription.
    OnTragetMove(static_cast<int>(OnTraget::GamePlay));
}

void AI::OnDestroy() {
    alertLink_.Reset();
    moveLink_.Reset();
}

void AI::StartRotaton() {
    if (!Model && transform().childCount() > 0) Model = Ref<GameObject>(&transform().GetChild(0)->gameObject());
    // One second exceeds the default interval of 0.1 s, so the first GroundRotation call probes
    // immediately.
    RayCastUpdateTimer = 1;
    if (GameObject* m = Model.get()) m->transform().SetRotation(GroundRotation());
}

glm::quat AI::GroundRotation() {
    RayCastUpdateTimer += Time::deltaTime();
    if (RayCastUpdateTimer >= RayCastUpdateSeconds) {
        const glm::vec3 origin = transform().position() + glm::vec3(0.f, 0.25f, 0.f);
        RaycastHit hit;
        if (Physics::Raycast(origin, -transform().up(), hit, 2.f, groundLayer) && hit.transform &&
            !hit.transform->IsChildOf(&transform())) {
            // Reset only on an accepted hit: after a miss the timer stays past the interval and
            // the next call probes again.
            RayCastUpdateTimer = 0;
            const float lim = std::abs(MaxGroudSlopLimit);
            // With a limit of 0.3, a normal of (0.6, 0.8, 0) becomes (0.3, 0.8, 0) and leans about
            // 21 degrees instead of 37. A limit of 0 leaves no tilt.
            SurfaceNormal = {std::clamp(hit.normal.x, -lim, lim), hit.normal.y, std::clamp(hit.normal.z, -lim, lim)};
        }
    }
    const glm::vec3 up(0.f, 1.f, 0.f);
    const float len = glm::length(SurfaceNormal);
    // Until ground has been found the normal is zero; using up instead avoids a division by zero
    // and gives no tilt.
    const glm::vec3 n = len > 1e-6f ? SurfaceNormal / len : up;
    return FromTo(up, n) * transform().rotation();
}

void AI::SetAgent(const glm::vec3& target, float speed, float distance) {
    NavMeshAgent* a = agent.get();
    Animator* an = anim.get();
    if (!Live(a) || !Live(an) || !a->isOnNavMesh()) return;
    // Stand leaves the agent stopped, so each new leg has to release it.
    a->SetIsStopped(false);
    stoppingDistance = distance;
    a->SetStoppingDistance(distance);
    a->SetSpeed(speed);
    // Route points are given at sea level; the ground under them may lie metres higher or
    // lower, and a goal above or below the mesh would be a partial path that never arrives.
    glm::vec3 goal = target;
    RaycastHit ground;
    // The ray starts 60 m above the target and runs 120 m, so it finds ground up to 60 m above or
    // below; on a miss the given height stands.
    if (Physics::Raycast(target + glm::vec3(0.f, 60.f, 0.f), glm::vec3(0.f, -1.f, 0.f), ground, 120.f, groundLayer)) goal.y = ground.point.y;
    if (NavMeshHit onMesh; NavMesh::SamplePosition(goal, onMesh, 1.5f)) goal = onMesh.position;
    a->SetDestination(goal);
    an->SetInteger("State", 1);
    // The exact comparison works because walking callers pass the WalkSpeed field itself.
    an->SetFloat("Speed", speed == WalkSpeed ? 1.f : 2.f);
}

bool AI::IsReached() {
    NavMeshAgent* a = agent.get();
    // Reporting arrival for a disabled agent lets a waiting sequence go on instead of hanging;
    // sequences must therefore test the agent again before acting on it.
    if (!Live(a)) return true;
    if (GameObject* m = Model.get()) {
        // At 60 frames a second the default 120 gives 2, clamped to 1, so the full tilt is taken
        // at once; a factor of 6 would close a tenth of the gap.
        const float t = std::clamp(Time::deltaTime() * static_cast<float>(GroundTurningSpeed), 0.f, 1.f);
        m->transform().SetRotation(glm::slerp(m->transform().rotation(), GroundRotation(), t));
    }
    if (UpdatingPosition) a->SetDestination(PlayerPosition());
    if (!a->hasPath()) return false;
    // A partial path (destination off the mesh) never counts as an arrival.
    return a->remainingDistance() < a->stoppingDistance() && a->pathStatus() == NavMeshPathStatus::PathComplete;
}

float AI::Distance() const {
    const NavMeshAgent* a = agent.get();
    // Zero also satisfies the distance test in Charge, so its wait can end.
    if (!Live(a)) return 0.f;
    return glm::distance(transform().position(), a->destination());
}

glm::vec3 AI::PlayerPosition() const {
    const GameController* gc = GameController::Instance();
    if (const MissionRig* rig = gc ? gc->playerController.get() : nullptr) return rig->transform().position();
    return transform().position();
}

void AI::OnActionCamera(bool active) {
    // A dead animal's agent stays off when the bullet camera lets it go.
    if (NavMeshAgent* a = agent.get(); a && (active || IsAlive)) a->SetEnabled(!active);
    if (Animator* an = anim.get()) an->SetEnabled(!active);
}

void AI::OnTragetMove(int index) {
    if (index != static_cast<int>(OnMove)) return;
    if (startTarget) StartSequence(Walk());
    // One matching signal is enough; later ones would start a second Walk beside the first.
    moveLink_.Reset();
}

void AI::Stand() {
    if (NavMeshAgent* a = agent.get(); Live(a)) a->SetIsStopped(true);
    if (Animator* an = anim.get()) an->SetInteger("State", 0);
}

Sequence AI::Walk() {
    for (;;) {
        if (!startTarget) co_return;
        SetAgent(startTarget->transform().position(), WalkSpeed, 0.3f);
        co_await WaitUntil([this] { return IsReached(); });
        Stand();
        // Without IsRandomMove the route is this single leg; otherwise the animal goes back and
        // forth between the two points, resting after each.
        if (!IsRandomMove || !Live(agent.get())) co_return;
        co_await Wait(static_cast<float>(Random::Range(6, 10)));
        if (nextTraget) {
            SetAgent(nextTraget->transform().position(), WalkSpeed, 0.3f);
            co_await WaitUntil([this] { return IsReached(); });
        }
        Stand();
        co_await Wait(static_cast<float>(Random::Range(6, 10)));
    }
}

void AI::OnAlert(int index) {
    if (!IsAlive || onAlert == EnemyAlert::No || index != static_cast<int>(onAlert)) return;
    IsAlert = true;
    alertLink_.Reset(); // an animal reacts once
    // A Walk left running would keep sending the agent to its own points during the reaction.
    StopAllSequences();
    if (IsAttackPlayer && Live(agent.get())) {
        StartSequence(Charge());
    } else {
        StartSequence(Flight());
    }
}

Sequence AI::Charge() {
    UpdatingPosition = true;
    SetAgent(PlayerPosition(), RunSpeed, AttackDistance);
    // With AttackDistance 5 this needs under 5 m of path left and under 7 m in a straight line.
    // IsReached comes first, so Distance measures to the refreshed destination.
    co_await WaitUntil([this] { return IsReached() && Distance() < AttackDistance + 2.f; });
    if (NavMeshAgent* a = agent.get(); Live(a)) {
        if (Animator* an = anim.get()) {
            an->SetTrigger("End");
            an->SetSpeed(0.1f);
        }
        // A run of 3.5 m/s drops to 0.5 m/s, and the stopping distance below halves from 5 m to
        // 2.5 m, giving a slow final approach.
        a->SetSpeed(a->speed() / 7.f);
        if (GameController* gc = GameController::Instance(); gc && gc->gameUI) gc->gameUI->CancelAim();
        IsAttacking = true;
        stoppingDistance = AttackDistance * 0.5f;
        a->SetStoppingDistance(stoppingDistance);
    }
    co_await WaitUntil([this] { return IsReached(); });
    // The wait also ends when the agent is disabled, so only a live one may bring about the
    // player's death.
    if (NavMeshAgent* a = agent.get(); Live(a)) {
        GameController* gc = GameController::Instance();
        if (MissionRig* rig = gc ? gc->playerController.get() : nullptr) {
            rig->OnDeath();
        } else if (gc) {
            gc->OnGameEnd(0.75f, false); // no rig to die: the charge still ends the mission
        }
        a->SetIsStopped(true);
    }
    if (Animator* an = anim.get()) an->SetInteger("State", 0);
}

Sequence AI::Flight() {
    for (const Ref<GameObject>& point : escapeTraget) {
        if (!IsAlive || !Live(anim.get())) break;
        if (!point) continue;
        SetAgent(point->transform().position(), RunSpeed, 0.3f);
        // Gives the agent time to take up the new path; IsReached could otherwise read the
        // finished one and skip this point.
        co_await Wait(0.3f);
        co_await WaitUntil([this] { return IsReached(); });
    }
    if (Animator* an = anim.get()) an->SetInteger("State", 0);
    GameController* gc = GameController::Instance();
    // The bullet camera disables the agent and animator, which also ends the loop above, so a
    // flight cut short that way must not count as an escape.
    if (gc && IsTarget && IsAlive && !gc->IsActionCameraPlaying()) gc->OnGameEnd(0, false);
}

void AI::Damage(float temp, const glm::vec3& /*hit*/, BodyPart part) {
    if (!IsAlive) return;
    Value -= temp;
    if (Value <= 0) {
        // Must precede disabling the agent: that makes IsReached true, and a waiting Flight or
        // Charge could then run on after the death.
        StopAllSequences();
        // A charge may have slowed the animator to a tenth, which would drag out the death clip.
        if (Animator* an = anim.get()) an->SetSpeed(1.f);
        if (NavMeshAgent* a = agent.get()) a->SetEnabled(false);
        // Cleared before the alerts below, because OnAlert tests it and the dying animal could
        // otherwise react to its own death.
        IsAlive = false;
        if (Animator* an = anim.get()) an->SetTrigger("Death");
        PlayClip(deathSound);
        if (GameController* gc = GameController::Instance()) {
            if (IsTarget) {
                const Camera* view = gc->mainCamera.get();
                gc->EnemyKilled(part, view ? glm::distance(view->transform().position(), transform().position()) : 0.f);
                std::erase_if(gc->enemyObjs, [this](const Ref<GameObject>& o) { return o.get() == &gameObject(); });
                gc->OnAlert(EnemyAlert::OnTargetDeath);
            }
            // Raised for every death, so a target's kill sends two alerts, OnTargetDeath first.
            gc->OnAlert(EnemyAlert::OnDeath);
        }
    } else {
        PlayClip(deathSound);
    }
    if (GameController* gc = GameController::Instance(); gc && gc->gameUI) gc->gameUI->ShowHitEffect(part);
}

Rect AI::BackBarRect(const glm::vec2& screen, float screenHeight) const {
    // Flips y from bottom-up to top-down: on a screen 1080 high, a point at 700 gives 380 before
    // the offset.
    return {screen.x + NameOffset.x, screenHeight - screen.y + NameOffset.y, NameSize.x, NameSize.y};
}

Rect AI::FillBarRect(const glm::vec2& screen, float screenHeight) const {
    Rect r = BackBarRect(screen, screenHeight);
    // Value 30 of 120 gives 0.25, or 3.75 pixels of a 15 pixel bar; a MaxValue still at zero gives
    // an empty one.
    const float share = MaxValue > 0 ? std::clamp(Value / MaxValue, 0.f, 1.f) : 0.f;
    r.width = NameSize.x * share;
    return r;
}

void AI::OnGUI() {
    if (!IsAlive || !(Value > 0 && Value < MaxValue)) return;
    // The bar belongs to the hunter's own view: not over the bullet's flight, the intro or the
    // end view, which draw through other cameras while the player's is off.
    if (GameController::ActionCameraPlaying()) return;
    const GameController* gc = GameController::Instance();
    Camera* cam = gc && gc->mainCamera ? gc->mainCamera.get() : Camera::main();
    if (!cam || !cam->isActiveAndEnabled()) return;
    const GameObject* ref = positionReference ? positionReference.get() : &gameObject();
    const glm::vec3 sp = cam->WorldToScreenPoint(ref->transform().position());
    // A point behind the camera can still yield screen coordinates, so its depth has to be
    // checked.
    if (sp.z <= 0) return;
    const float h = static_cast<float>(Screen::height());
    GUI::DrawTexture(BackBarRect({sp.x, sp.y}, h), BackBar, BackBar ? Color::white() : Color(0.1f, 0.1f, 0.1f, 0.8f));
    GUI::DrawTexture(FillBarRect({sp.x, sp.y}, h), FillBar, FillBar ? Color::white() : Color(0.85f, 0.15f, 0.1f, 1.f));
}

} // namespace qm
