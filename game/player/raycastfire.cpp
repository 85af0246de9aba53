/*
 * Resolves rifle shots by ray casts and probes for an animal under the crosshair. Each shot ray
 * pushes a physics body it meets, looks for living lungs on the same line, then either hands the
 * hit to the bullet camera or applies damage and spawns an impact effect. The probe works apart
 * from the shot: it keeps the distance, the HUD and IsEnemy in step, and weaponselector reads
 * IsEnemy through ShotResolver.
 */
#include "raycastfire.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <engine/core/Random.h>
#include <engine/core/Scene.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/ParticleSystem.h>
#include <game/animals/BodyComponent.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>

namespace qm {

namespace {

// A decisive kill nearer than this is applied at once: the bullet camera needs room to fly.
constexpr float kActionCameraMinDistance = 5.f;

BodyComponent* ZoneOf(const RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject().GetComponent<BodyComponent>() : nullptr;
}

int ZoomLevel() {
    const Controller* c = Controller::Instance();
    return c ? c->Zoomlvl() : 1;
}

void Alert(EnemyAlert type) {
    if (GameController* gc = GameController::Instance()) gc->OnAlert(type);
}

MissionHud* Hud() {
    GameController* gc = GameController::Instance();
    return gc ? gc->gameUI.get() : nullptr;
}

// Gives the rotation that takes world up to the unit vector n. Near-parallel vectors give no
// usable rotation axis, so they are handled apart: a ceiling normal (0, -1, 0) has d = -1 and gets
// a half turn about X.
glm::quat UpTo(const glm::vec3& n) {
    const glm::vec3 up(0.f, 1.f, 0.f);
    const float d = glm::dot(up, n);
    if (d > 0.99999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    return glm::rotation(up, n);
}

} // namespace

void raycastfire::fire() {
    for (int i = 0; i < projectilecount; ++i) ShotRay();
    Alert(EnemyAlert::OnFire);
}

void raycastfire::ShotRay() {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 forward = t.forward();
    const float r = Random::Range(-inaccuracy, inaccuracy);
    // r shifts the ray along the muzzle's up axis only; with a unit forward, an inaccuracy of 0.01
    // moves the hit at most about 1 m up or down at 100 m.
    const glm::vec3 direction = forward + t.up() * r;

    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, range, mask)) return;
    // The push comes before the animal test, so a shot handed to the bullet camera has already
    // applied its force. It follows the muzzle's forward axis, not the spread direction.
    if (Rigidbody* rb = hit.rigidbody()) rb->AddForceAtPosition(forward * force, hit.point);

    BodyComponent* body = ZoneOf(hit);
    if (body && body->IsAlive()) {
        // A lung zone anywhere on the line of fire wins over the surface the bullet met first.
        RaycastHit lungs;
        if (Physics::Raycast(origin, direction, lungs, range, lungsMask)) {
            // Only a living animal's lungs: a corpse behind must not swallow the shot.
            if (BodyComponent* lungZone = ZoneOf(lungs); lungZone && lungZone->IsAlive()) {
                hit = lungs;
                body = lungZone;
            }
        }
        if (body->IsAlive()) {
            // False means the bullet camera now holds the shot, so there is no tag and no impact
            // yet. The tag is set before Impact, which reads it to choose blood.
            if (!HitZone(*body, Shot{damage, hit.point, hit.distance, muzzlePoint})) return;
            if (hit.transform) hit.transform->gameObject().SetTag("Animal");
        }
    }
    Impact(hit);
}

bool raycastfire::HitZone(BodyComponent& zone, const Shot& shot) {
    DecisiveShotCamera* cam = actionCamera.get();
    // The distance must exceed the limit, so a hit at exactly 5 m lands at once. An armed shot
    // does no damage and raises no OnHit here, though fire still sends OnFire.
    if (cam && zone.IsActionCamera(shot.damage) && shot.distance > kActionCameraMinDistance) {
        cam->Arm(zone, shot);
        if (Camera* wc = weaponcamera.get()) wc->cullingMask = 0; // "Nothing"
        return false;
    }
    zone.Damage(shot.damage, shot.point);
    Alert(EnemyAlert::OnHit);
    return true;
}

void raycastfire::Impact(const RaycastHit& hit) {
    if (!hit.transform) return;
    Transform* on = hit.transform;
    const std::string& tag = on->gameObject().tag();
    const Prefab* effect = nullptr;
    if (tag == "Untagged") effect = &impactnormal;
    else if (tag == "concrete") effect = &impactconcrete;
    else if (tag == "nodecal") effect = &impactnodecal;
    else if (tag == "metal") effect = &impactmetal;
    else if (tag == "wood") effect = &impactwood;
    else if (tag == "water") effect = &impactwater;
    else if (tag == "glass") effect = &impactglass;
    else if (tag == "Animal") effect = &impactblood;
    if (!effect || !*effect) return;

    GameObject* fx = GameObject::Instantiate(*effect, on);
    if (!fx) return;
    Transform& ft = fx->transform();
    ft.SetPosition(hit.point);
    if (tag == "Animal") {
        ft.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        ft.LookAt(transform().position());
    } else {
        const float spin = static_cast<float>(Random::Range(-90, 90));
        // Read right to left: the effect's up axis is first aligned with the surface normal, then
        // spun about that normal, which varies repeated impacts without tilting them.
        ft.SetRotation(glm::angleAxis(glm::radians(spin), hit.normal) * UpTo(hit.normal));
    }
}

void raycastfire::EnemyFinder() {
    const glm::vec3 origin = transform().position();
    RaycastHit hit;
    if (Physics::Raycast(origin, transform().forward(), hit, range, enemyMask)) {
        distance_ = glm::distance(origin, hit.point);
        if (distance_ == 0.f) return;
        BodyComponent* body = ZoneOf(hit);
        SetEnemyData(body ? body->Name() : std::string(), distance_);
        GameObject* obj = hit.transform ? &hit.transform->gameObject() : nullptr;
        // The object is remembered even after the crosshair leaves it, so looking back at the same
        // one starts no second zoom. With zoom level 3, an animal at 45 m gives min(45, 30) = 30,
        // and one at 25 m gives 25. The HUD has already received the uncapped distance.
        if (distance_ > 20.f && obj && prevAutoZoomObj_.get() != obj) {
            prevAutoZoomObj_ = Ref<GameObject>(obj);
            distance_ = std::min(distance_, 10.f * static_cast<float>(ZoomLevel()));
            if (GameController* gc = GameController::Instance(); gc && gc->slider) gc->slider->AutoZoomIn(distance_);
        }
    } else if (distance_ != 0.f) {
        // Runs once when the target is lost: the zeroed distance_ skips this branch on later
        // misses, so the HUD is not cleared again every frame.
        distance_ = 0.f;
        SetEnemyData("", 0.f);
    }
}

void raycastfire::SetEnemyData(const std::string& name, float distance) {
    if (MissionHud* hud = Hud()) hud->SetEnemy(name, distance);
    IsEnemy = distance > 0;
}

raycastfire* raycastfire::AddTo(GameObject& muzzle) {
    auto* f = muzzle.AddComponent<raycastfire>();
    f->mask = GameLayers::ShotMask;
    f->lungsMask = GameLayers::Bit(GameLayers::Lungs);
    f->enemyMask = GameLayers::Bit(GameLayers::Animal);
    f->UseDefaultImpacts();
    return f;
}

Prefab raycastfire::Burst(const Color& color, int count, float speed, float size, float gravity) {
    // Captures by copy, because the template is called after Burst has returned and its parameters
    // are gone.
    return [=](Scene& scene) {
        GameObject* o = scene.Create("Impact");
        o->SetLayer(GameLayers::Effects);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emissionRate = 0;
        ps->burstCount = count;
        ps->loop = false;
        ps->duration = 0.1f;
        ps->startLifetime = 0.6f;
        ps->startSpeed = speed;
        ps->startSize = size;
        ps->gravityModifier = gravity;
        ps->coneAngle = 35.f;
        ps->startColor = color;
        ps->endColor = color.WithAlpha(0.f);
        ps->endSizeScale = 1.8f;
        ps->playOnAwake = true;
        // Particles live 0.6 s after a burst within 0.1 s, so 1.5 s leaves time for the last one
        // to fade before removal.
        GameObject::Destroy(o, 1.5f);
        return o;
    };
}

void raycastfire::UseDefaultImpacts() {
    const Prefab dust = Burst(Color(0.55f, 0.45f, 0.32f, 0.9f), 14, 1.6f, 0.12f, 0.4f);
    const Prefab chips = Burst(Color(0.45f, 0.33f, 0.2f, 1.f), 10, 3.f, 0.05f, 1.f);
    const Prefab rock = Burst(Color(0.6f, 0.6f, 0.58f, 1.f), 10, 3.f, 0.05f, 1.f);
    if (!impactnormal) impactnormal = dust;
    if (!impactnodecal) impactnodecal = dust;
    if (!impactconcrete) impactconcrete = rock;
    if (!impactmetal) impactmetal = rock;
    if (!impactglass) impactglass = rock;
    if (!impactwood) impactwood = chips;
    if (!impactwater) impactwater = Burst(Color(0.75f, 0.85f, 0.95f, 0.8f), 18, 2.5f, 0.1f, 1.2f);
    if (!impactblood) impactblood = Burst(Color(0.55f, 0.02f, 0.02f, 1.f), 12, 1.2f, 0.06f, 0.8f);
}

} // namespace qm
