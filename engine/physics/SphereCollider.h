#pragma once
// A sphere; its radius scales with the largest axis of the object's scale.

#include "Collider.h"

namespace qm {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    /// Radius in local space, metres.
    float radius() const { return radius_; }
    void SetRadius(float r);

    /// The sphere in world space.
    void WorldSphere(glm::vec3& centre, float& radius) const;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Sphere; }
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Contains(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    float radius_;
};

} // namespace qm
