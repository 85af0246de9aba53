#pragma once
// A capsule along one local axis: `height` is the full length including both caps.

#include "CapsuleShape.h"

namespace qm {

class CapsuleCollider : public CapsuleShape {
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

    /// The capsule in world space, turned and scaled with the object.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const override;

private:
    float radius_;
    float height_;
    int direction_;
};

} // namespace qm
