#pragma once
// Base of the colliders shaped as a capsule around a core segment: CapsuleCollider (turned and
// scaled with its object) and CharacterController (always upright). The shape's queries are
// written once here, from the segment each of them places.

#include "Collider.h"

namespace qm {

class CapsuleShape : public Collider {
public:
    /// The capsule in world space: the end points of its core segment and its radius.
    virtual void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const = 0;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Capsule; }
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Contains(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;
};

} // namespace qm
