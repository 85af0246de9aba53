/*
 * Holds an indexed triangle list in local space and applies the object's matrix whenever
 * world-space triangles, a nearest point or bounds are asked for. SetMesh is the gate: the other
 * methods index vertices_ without checking.
 */
#include "MeshCollider.h"

#include <limits>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "detail/Geometry.h"

namespace qm {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    bool ok = indices.size() % 3 == 0;
    // The sign test comes before the cast, which would turn a negative index into a huge one.
    for (int i : indices) ok = ok && i >= 0 && static_cast<std::size_t>(i) < vertices.size();
    if (!ok) {
        Log::Error("mesh collider: index list is not whole triangles within the vertex list; mesh left empty");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

void MeshCollider::WorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    // Taken before appending, so indices skip what the caller already had: after 10 vertices,
    // index 2 becomes 12.
    int base = static_cast<int>(vertices.size());
    const glm::mat4& m = transform().localToWorldMatrix();
    for (auto& v : vertices_) vertices.push_back(glm::vec3(m * glm::vec4(v, 1.f)));
    for (int i : indices_) indices.push_back(base + i);
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& point) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    // Returned unchanged when the mesh has no triangles.
    glm::vec3 best = point;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        // Distances are compared in world space because uneven scale can change which triangle is
        // nearest.
        glm::vec3 a = glm::vec3(m * glm::vec4(vertices_[static_cast<std::size_t>(indices_[i])], 1.f));
        glm::vec3 b = glm::vec3(m * glm::vec4(vertices_[static_cast<std::size_t>(indices_[i + 1])], 1.f));
        glm::vec3 c = glm::vec3(m * glm::vec4(vertices_[static_cast<std::size_t>(indices_[i + 2])], 1.f));
        glm::vec3 p = detail::ClosestOnTriangle(point, a, b, c);
        float d = glm::dot(p - point, p - point);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

void MeshCollider::GetBounds(glm::vec3& mn, glm::vec3& mx) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    // Starts inside out, so the first vertex sets both corners.
    mn = glm::vec3(std::numeric_limits<float>::max());
    mx = -mn;
    for (auto& v : vertices_) {
        glm::vec3 w = glm::vec3(m * glm::vec4(v, 1.f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    // Without vertices the box would stay inside out; it shrinks to the object's position.
    if (vertices_.empty()) mn = mx = transform().position();
}

} // namespace qm
