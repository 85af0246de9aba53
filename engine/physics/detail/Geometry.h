#pragma once
// Exact ray and closest-point tests for the solid shapes; only engine/physics includes this.
// Rays start outside to hit: a ray whose origin lies inside a shape does not hit it.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qm::detail {

/// Ray (unit direction) against an oriented box; t in [0, maxT].
bool RayBox(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& c, const glm::quat& q,
            const glm::vec3& h, float& t, glm::vec3& n);
bool RaySphere(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& c, float r, float& t, glm::vec3& n);
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& a, const glm::vec3& b, float r,
                float& t, glm::vec3& n);
/// Ray against a triangle hit from its front side (cross(b - a, c - a)).
bool RayTriangleFront(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& a, const glm::vec3& b,
                      const glm::vec3& c, float& t, glm::vec3& n);

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
/// The point of a capsule (core segment a-b, radius r) closest to p; p itself when inside.
glm::vec3 ClosestOnCapsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float r);
/// True when p lies inside the capsule.
bool CapsuleContains(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float r);
/// World bounds of the capsule.
void CapsuleBounds(const glm::vec3& a, const glm::vec3& b, float r, glm::vec3& mn, glm::vec3& mx);
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

} // namespace qm::detail
