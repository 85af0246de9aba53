/*
 * Static front door to the physics world: each call looks up the current engine's PhysicsWorld and
 * forwards to it, so no state is held here. The lookup creates the world when the engine has none,
 * which means that even reading a setting can bring it into being.
 */
#include "Physics.h"

#include "PhysicsWorld.h"

namespace qm {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit asks only for yes or no; the search is otherwise the same as in the overload
    // above.
    return PhysicsWorld::Get().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(centre, radius, layerMask, triggers);
}

bool Physics::CheckSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // Gathers the full overlap list just to test it for emptiness, so it costs as much as
    // OverlapSphere; a negative or NaN radius gives false.
    return !OverlapSphere(centre, radius, layerMask, triggers).empty();
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool on) { PhysicsWorld::Get().SetQueriesHitTriggers(on); }
glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Get().SetGravity(g); }

} // namespace qm
