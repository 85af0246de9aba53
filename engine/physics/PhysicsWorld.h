#pragma once
// The physics system: keeps Bullet's world in step with the colliders and rigid bodies of the
// current engine, steps it at the fixed step, writes rigid bodies' poses back to their
// transforms and reports trigger overlaps. The first collider or query in an engine adds one
// when none was added.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/System.h>

#include "Physics.h"

namespace qm {

class Collider;
class Rigidbody;
class GameObject;

namespace detail {
class WorldImpl;
}

class PhysicsWorld : public System {
public:
    /// Creates and frees Bullet's world.
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The physics world of the current engine, added on first use.
    static PhysicsWorld& Get();

    /// Steps the simulation by `step` seconds and reports trigger changes.
    void FixedUpdate(float step) override;
    int Order() const override { return 0; }

    /// Gravity, m/s².
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    /// Whether UseGlobal queries report triggers.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    /// Queries; see Physics.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);

    /// Bookkeeping called by the components: an object's colliders or body changed.
    void ObjectChanged(GameObject& object);
    /// A collider or body is being destroyed: drop every reference to it now.
    void Forget(Collider* collider);
    void Forget(Rigidbody* body);
    /// Number of collision objects in Bullet's world (for tests and benchmarks).
    std::size_t bodyCount() const;
    /// Objects whose Bullet side was made again so far (for tests and benchmarks): a moved or
    /// rescaled collider follows in place and does not count.
    std::size_t rebuildCount() const;

    /// The Bullet side, for the module's own components.
    detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
    bool queriesHitTriggers_ = true;
};

} // namespace qm
