/*
 * Answers point and bounds queries for a turned box by moving the point into the box's own frame,
 * where each axis is handled alone. WorldBox derives that frame from the transform on every call.
 */
#include "BoxCollider.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace qm {

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = glm::abs(s);
    ShapeChanged();
}

void BoxCollider::WorldBox(glm::vec3& centre, glm::quat& rotation, glm::vec3& halfExtents) const {
    const Transform& t = transform();
    centre = t.TransformPoint(center());
    rotation = t.rotation();
    // A mirrored object has negative scale; without abs the limits -h and h in ClosestPoint would
    // swap.
    halfExtents = glm::abs(size_ * 0.5f * t.lossyScale());
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 c, h;
    glm::quat q;
    WorldBox(c, q, h);
    glm::vec3 local = glm::conjugate(q) * (point - c);
    return c + q * glm::clamp(local, -h, h);
}

bool BoxCollider::Contains(const glm::vec3& point) const {
    glm::vec3 c, h;
    glm::quat q;
    WorldBox(c, q, h);
    glm::vec3 l = glm::abs(glm::conjugate(q) * (point - c));
    return l.x <= h.x && l.y <= h.y && l.z <= h.z;
}

void BoxCollider::GetBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 c, h;
    glm::quat q;
    WorldBox(c, q, h);
    glm::mat3 r = glm::mat3_cast(q);
    // Sums each turned axis's reach: half extents of 1 turned 45 degrees about y give 0.71 + 0.71
    // = 1.41 along x.
    glm::vec3 e = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    mn = c - e;
    mx = c + e;
}

} // namespace qm
