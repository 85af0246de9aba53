/*
 * Works out a sphere's world centre and radius and answers point queries from them. The queries go
 * through WorldSphere, so they follow the transform as it stands at the call.
 */
#include "SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace qm {

void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}

void SphereCollider::WorldSphere(glm::vec3& centre, float& radius) const {
    const Transform& t = transform();
    centre = t.TransformPoint(center());
    glm::vec3 s = glm::abs(t.lossyScale());
    // A scale of (1, -3, 2) multiplies the radius by 3: signs are dropped and the largest axis
    // wins.
    radius = radius_ * std::max({s.x, s.y, s.z});
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 c;
    float r;
    WorldSphere(c, r);
    glm::vec3 d = point - c;
    float len = glm::length(d);
    // Points inside or on the surface are their own closest point.
    if (len <= r) return point;
    return c + d * (r / len);
}

bool SphereCollider::Contains(const glm::vec3& point) const {
    glm::vec3 c;
    float r;
    WorldSphere(c, r);
    return glm::dot(point - c, point - c) <= r * r;
}

void SphereCollider::GetBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 c;
    float r;
    WorldSphere(c, r);
    mn = c - glm::vec3(r);
    mx = c + glm::vec3(r);
}

} // namespace qm
