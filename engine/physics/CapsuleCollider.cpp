/*
 * Derives the capsule's world-space centre line and radius from its local sizes and the object's
 * transform.
 */
#include "CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>


namespace qm {

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.lossyScale());
    int ax = std::clamp(direction_, 0, 2);
    // The larger of the two cross scales is used, so the section stays round under uneven scale.
    float across = 0.f;
    for (int i = 0; i < 3; ++i) {
        if (i != ax) across = std::max(across, s[i]);
    }
    radius = radius_ * across;
    // Height 2 and radius 0.5 at scale 1 give 0.5; a height below twice the radius gives 0, a
    // sphere with a equal to b.
    float half = std::max(0.f, height_ * 0.5f * s[ax] - radius);
    glm::vec3 axis(0.f);
    axis[ax] = 1.f;
    glm::vec3 c = t.TransformPoint(center());
    glm::vec3 dir = t.rotation() * axis;
    a = c - dir * half;
    b = c + dir * half;
}

} // namespace qm
