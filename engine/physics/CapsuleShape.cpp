/*
 * Answers the shape queries of a capsule by asking WorldSegment for the world-space core segment
 * and radius on each call, then passing them to the detail geometry helpers; nothing is cached.
 */
#include "CapsuleShape.h"

#include "detail/Geometry.h"

namespace qm {

glm::vec3 CapsuleShape::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return detail::ClosestOnCapsule(point, a, b, r);
}

bool CapsuleShape::Contains(const glm::vec3& point) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return detail::CapsuleContains(point, a, b, r);
}

void CapsuleShape::GetBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    detail::CapsuleBounds(a, b, r, mn, mx);
}

} // namespace qm
