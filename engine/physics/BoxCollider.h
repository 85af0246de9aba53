#pragma once
// A box, `size` metres along the object's local axes, scaled with the object.

#include <glm/gtc/quaternion.hpp>

#include "Collider.h"

namespace qm {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.f)) : size_(size) {}

    /// Edge lengths in local space, metres (negative values are taken as positive).
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s);

    /// The box in world space: centre, rotation and half extents (scaled).
    void WorldBox(glm::vec3& centre, glm::quat& rotation, glm::vec3& halfExtents) const;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Box; }
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    bool Contains(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    glm::vec3 size_;
};

} // namespace qm
