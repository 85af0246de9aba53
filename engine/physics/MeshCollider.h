#pragma once
// A triangle mesh in the object's local space (static geometry: rocks, buildings). Rays hit
// its triangles from their front side only, so a ray from inside a closed mesh passes out.

#include <vector>

#include <glm/vec3.hpp>

#include "Collider.h"

namespace qm {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices) { SetMesh(std::move(vertices), std::move(indices)); }

    /// Sets the triangles: three indices a triangle into `vertices` (local space, metres).
    /// A triangle (a, b, c) faces the side cross(b - a, c - a) points to; rays hit it only
    /// from that side. Bad indices are logged and the mesh is left empty.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    /// The triangles in world space, appended to the lists (for navigation builds).
    void WorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Mesh; }
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

} // namespace qm
