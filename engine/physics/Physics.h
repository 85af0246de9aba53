#pragma once
// Scene queries against every enabled collider of the current engine: ray casts against
// layer masks and overlap tests, plus the world's gravity. Colliders are brought up to date
// with their transforms before each query, so a ray sees objects moved this frame.
//
// A ray that starts inside a solid collider (box, sphere, capsule) does not hit that collider;
// meshes and terrains are hit from their front side only. So a probe cast from within an
// animal's body finds the ground below, not the body at distance 0.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "RaycastHit.h"

namespace qm {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    /// Every layer.
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    /// Layer 2 ("Ignore Raycast") is left out of the default mask.
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest hit along a ray from `origin` in `direction` (need not be unit length)
    /// within `maxDistance` metres on the layers of `layerMask`. False when nothing is hit
    /// (or the direction is zero); `hit` is left untouched then.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when the ray hits anything.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders that overlap a sphere (world centre, metres).
    static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when some collider overlaps the sphere.
    static bool CheckSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether queries report triggers when they ask UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    /// Gravity in m/s² (default 0, -9.81, 0).
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};

} // namespace qm
