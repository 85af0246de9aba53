#pragma once
// A capsule along one local axis: `height` is the full length including both caps.

#include "Collider.h"

namespace qm {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider(float radius = 0.5f, float height = 2.f, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    /// Radius in local space, metres.
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Full length including the caps, metres (never below twice the radius).
    float height() const { return height_; }
    void SetHeight(float h);
    /// Local axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    /// The capsule in world space: the end points of its core segment and its radius.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Capsule; }
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Contains(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    float radius_;
    float height_;
    int direction_;
};

} // namespace qm
