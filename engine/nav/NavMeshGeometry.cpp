/*
 * Gathers separate meshes into one shared vertex and index list by shifting each piece's indices;
 * a box is turned into twelve triangles and takes the same route.
 */
#include "NavMeshGeometry.h"

namespace qm {

void NavMeshGeometry::Append(const std::vector<glm::vec3>& verts, const std::vector<int>& tris) {
    // Read before the insert: with 10 vertices already present, a piece's index 2 becomes 12.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (int i : tris) indices.push_back(base + i);
}

void NavMeshGeometry::AppendBox(const glm::vec3& c, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    std::vector<glm::vec3> v;
    // Bits 0, 1 and 2 of i pick the x, y and z side, so corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        v.push_back(c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Each quad listed so that cross(b - a, c - a) points out of the box.
    const int quads[] = {0, 2, 3, 1, 4, 5, 7, 6, 0, 1, 5, 4, 2, 6, 7, 3, 0, 4, 6, 2, 1, 3, 7, 5};
    std::vector<int> tris;
    for (int q = 0; q < 24; q += 4) {
        tris.insert(tris.end(), {quads[q], quads[q + 1], quads[q + 2], quads[q], quads[q + 2], quads[q + 3]});
    }
    Append(v, tris);
}

bool NavMeshGeometry::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

} // namespace qm
