/*
 * Wraps the simulation held in WorldImpl as a system owned by the engine and created on first use.
 * Queries turn their arguments into a unit direction, a finite length and a plain trigger flag,
 * let WorldImpl search, and translate its hits into RaycastHit. Colliders report changes through
 * ObjectChanged, which only marks the object, and must be taken out with Forget before they die.
 */
#include "PhysicsWorld.h"

#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include "Collider.h"
#include "detail/WorldImpl.h"

namespace qm {

namespace {
constexpr float kLongestRay = 100000.f; // "infinite" rays stop here, metres

bool Direction(const glm::vec3& d, glm::vec3& unit) {
    float len = glm::length(d);
    // Written as a negated test so that a NaN length is refused along with zero. A unit direction
    // makes hit distances metres: (0, 0, 5) becomes (0, 0, 1).
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    unit = d / len;
    return true;
}

float Length(float maxDistance) {
    // std::min would return a NaN first argument, and the callers' len < 0 test would let it
    // through.
    if (std::isnan(maxDistance)) return 0.f;
    return std::min(maxDistance, kLongestRay);
}
} // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>()) {}

// Defaulted here, where WorldImpl is a complete type, as deleting it requires.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    Engine& e = Engine::Current();
    if (auto* w = e.FindSystem<PhysicsWorld>()) return *w;
    return *e.Own<PhysicsWorld>();
}

void PhysicsWorld::FixedUpdate(float step) {
    impl_->Step(step);
    // Runs after the step, so overlaps are judged on the state the step left.
    impl_->Triggers();
}

glm::vec3 PhysicsWorld::gravity() const { return detail::ToGlm(impl_->world().getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) { impl_->world().setGravity(detail::ToBt(g)); }

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    glm::vec3 d;
    float len = Length(maxDistance);
    // A length of 0 still goes through; only a negative one ends the query.
    if (!Direction(direction, d) || len < 0.f) return false;
    // Ignore matches neither case and gives false; UseGlobal follows the world's switch.
    bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    std::vector<detail::WorldImpl::Hit> hits;
    impl_->Ray(origin, d, len, layerMask, withTriggers, false, hits);
    // Returns before hit is written, so a miss leaves the caller's struct as it was.
    if (hits.empty()) return false;
    if (hit) {
        auto& h = hits.front();
        hit->distance = h.t;
        hit->point = origin + d * h.t;
        hit->normal = h.normal;
        hit->collider = h.collider;
        hit->transform = &h.collider->transform();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    glm::vec3 d;
    float len = Length(maxDistance);
    if (!Direction(direction, d) || len < 0.f) return out;
    bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    std::vector<detail::WorldImpl::Hit> hits;
    impl_->Ray(origin, d, len, layerMask, withTriggers, true, hits);
    for (auto& h : hits) {
        RaycastHit r;
        r.distance = h.t;
        r.point = origin + d * h.t;
        r.normal = h.normal;
        r.collider = h.collider;
        r.transform = &h.collider->transform();
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Refuses NaN as well as negative radii, while 0 remains valid as a point test.
    if (!(radius >= 0.f)) return out;
    bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    impl_->Overlap(centre, radius, layerMask, withTriggers, out);
    return out;
}

void PhysicsWorld::ObjectChanged(GameObject& object) { impl_->MarkDirty(object); }

void PhysicsWorld::Forget(Collider* collider) { impl_->Forget(collider); }

void PhysicsWorld::Forget(Rigidbody* body) { impl_->Forget(body); }

std::size_t PhysicsWorld::rebuildCount() const { return impl_->rebuilds(); }

std::size_t PhysicsWorld::bodyCount() const {
    // Changes are only marked when reported, so Sync has to come before the count.
    impl_->Sync();
    return static_cast<std::size_t>(impl_->world().getNumCollisionObjects());
}

} // namespace qm
