#pragma once
// The triangle soup a navigation mesh is built from: a map's terrain and obstacles, world
// space. A triangle (a, b, c) is walkable from the side cross(b - a, c - a) points to.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace qm {

struct NavMeshGeometry {
    std::vector<glm::vec3> vertices; ///< world positions, metres
    std::vector<int> indices;        ///< three per triangle

    /// Appends triangles given with indices into their own vertex list.
    void Append(const std::vector<glm::vec3>& verts, const std::vector<int>& tris);
    /// Appends an axis-aligned box (an obstacle), faces pointing out.
    void AppendBox(const glm::vec3& centre, const glm::vec3& size);
    /// Number of triangles.
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// True when the index list is whole triangles inside the vertex list.
    bool IsValid() const;
};

} // namespace qm
