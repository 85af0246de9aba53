/*
 * Generates primitive meshes by appending vertices with their normals and UVs, then indexing them
 * into triangles whose winding is settled by those normals. A triangle can therefore be added only
 * once its vertices and normals exist, and bounds are computed after the geometry is complete.
 * Round shapes repeat the first column of vertices at the end, so U reaches 1 at the seam instead
 * of running back to 0. Plane and Heightfield are built through Grid, and Capsule through
 * CapsuleProfile.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <engine/core/Log.h>

namespace qm {
namespace {

constexpr float kPi = glm::pi<float>();

// Adds a triangle wound so that its face agrees with the vertex normals (front faces
// clockwise from outside); builders can list corners in any order.
void Tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const glm::vec3 want = m.normals[a] + m.normals[b] + m.normals[c];
    // The summed normals show which side is meant to be outside; a negative dot means the corners
    // run the other way, and swapping two of them reverses the face. A zero dot, as from a
    // triangle with no area, keeps the given order.
    if (glm::dot(face, want) < 0.f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The corners must follow the outline, because the split runs along the a-c diagonal. Each half is
// oriented on its own by Tri.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// Appends to the three arrays together, so the returned index is valid in all of them.
std::uint32_t Vert(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A disc cap at height y facing ny (+1 up, -1 down).
void Cap(Mesh& m, float radius, float y, float ny, int segments) {
    // The rim gets its own vertices instead of sharing the side wall's, since the vertical normal
    // is what keeps the edge hard.
    const glm::vec3 n(0, ny, 0);
    const auto centre = Vert(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float a = 2 * kPi * j / segments;
        Vert(m, {radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int j = 0; j < segments; ++j) Tri(m, centre, first + j, first + j + 1);
}

// Rings of a sphere from the north pole (i = 0) to the south pole (i = rings); the upper
// half is lifted by `lift` and the lower half lowered by it (a capsule when lift > 0).
void SphereRings(Mesh& m, float r, int segments, int rings) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * j / segments;
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vert(m, n * r, n, {float(j) / segments, 1.f - float(i) / rings});
        }
    }
    const std::uint32_t w = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // a and b lie on ring i, with d and c below them on ring i + 1. With 24 segments w is
            // 25, so the cell at i = 1, j = 0 uses base plus 25, 26, 51 and 50.
            const std::uint32_t a = base + i * w + j, b = a + 1, c = a + w + 1, d = a + w;
            // At a pole one edge of the cell shrinks to a point (a-b at the north, c-d at the
            // south), so a second triangle there would have no area. This needs at least two
            // rings: a single strip would touch both poles and have no surface.
            if (i == 0) Tri(m, a, c, d);
            else if (i == rings - 1) Tri(m, a, b, c);
            else AddQuad(m, a, b, c, d);
        }
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    return m;
}

} // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size) {
    auto m = Mesh::Create("Box");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            // n has one non-zero component, so n * h is the face centre. For size (2, 4, 6) the +X
            // face has centre (1, 0, 0), du (0, 2, 0) and dv (0, 0, 3), making its first corner
            // (1, -2, -3). The opposite face lists its corners in the same order and relies on Tri
            // to turn it outward.
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const auto a = Vert(*m, c - du - dv, n, {0, 0});
            const auto b = Vert(*m, c + du - dv, n, {1, 0});
            const auto cc = Vert(*m, c + du + dv, n, {1, 1});
            const auto d = Vert(*m, c - du + dv, n, {0, 1});
            AddQuad(*m, a, b, cc, d);
        }
    }
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    auto m = Mesh::Create("Sphere");
    SphereRings(*m, radius, std::max(3, segments), std::max(2, rings));
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    // Clamped before the loops and before Cap, which divides by the same count.
    segments = std::max(3, segments);
    auto m = Mesh::Create("Cylinder");
    const float h = height * 0.5f;
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float a = 2 * kPi * j / segments;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        Vert(*m, n * radius + glm::vec3(0, -h, 0), n, {float(j) / segments, 0});
        Vert(*m, n * radius + glm::vec3(0, h, 0), n, {float(j) / segments, 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Bottom and top vertices alternate, so column j starts at base + 2j and the next column
        // two later.
        const std::uint32_t a = base + 2 * j;
        AddQuad(*m, a, a + 2, a + 3, a + 1);
    }
    Cap(*m, radius, h, 1, segments);
    Cap(*m, radius, -h, -1, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto m = Mesh::Create("Cone");
    const float h = height * 0.5f;
    // The wall runs from rim to tip along (-radius, height), and (1, radius / height) is
    // perpendicular to that. Radius 0.5 and height 1 give 0.5, so the normal at angle 0 is about
    // (0.894, 0.447, 0). The floor on height avoids dividing by zero for a flat cone.
    const float slope = radius / std::max(height, 1e-6f);
    for (int j = 0; j < segments; ++j) {
        const float a0 = 2 * kPi * j / segments, a1 = 2 * kPi * (j + 1) / segments, am = (a0 + a1) * 0.5f;
        auto side = [&](float a) { return glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a))); };
        const auto p0 = Vert(*m, {radius * std::cos(a0), -h, radius * std::sin(a0)}, side(a0), {float(j) / segments, 0});
        const auto p1 = Vert(*m, {radius * std::cos(a1), -h, radius * std::sin(a1)}, side(a1), {float(j + 1) / segments, 0});
        // The tip is repeated per segment because no single normal suits every side; each copy
        // takes the direction and U halfway between its two rim vertices.
        const auto tip = Vert(*m, {0, h, 0}, side(am), {(j + 0.5f) / segments, 1});
        Tri(*m, p0, p1, tip);
    }
    Cap(*m, radius, -h, -1, segments);
    return Finish(m);
}

std::vector<glm::vec3> MeshBuilder::CapsuleProfile(float radius, float height, int rings) {
    rings = std::max(2, rings + (rings % 2)); // even, so the equator is a ring
    const float lift = std::max(0.f, height * 0.5f - radius);
    std::vector<glm::vec3> rows;
    // One row more than a sphere has: past the equator, ring lags i by one, so the equator is
    // emitted with +lift and again with -lift, and the gap between the two is the straight wall.
    // For radius 0.5, height 2 and 8 rings, lift is 0.5: row 0 is at height 1, rows 4 and 5 at 0.5
    // and -0.5, and row 9 at -1.
    for (int i = 0; i <= rings + 1; ++i) {
        const int half = rings / 2;
        const int ring = i > half ? i - 1 : i;
        const float shift = i > half ? -lift : lift;
        const float theta = kPi * ring / rings;
        rows.push_back({std::cos(theta) * radius + shift, std::sin(theta) * radius, std::cos(theta)});
    }
    return rows;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    auto m = Mesh::Create("Capsule");
    segments = std::max(3, segments);
    const std::vector<glm::vec3> rows = CapsuleProfile(radius, height, rings);
    const int last = static_cast<int>(rows.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Horizontal length of the unit normal, from its y. The max keeps rounding from putting a
        // negative number under the root.
        const float across = std::sqrt(std::max(0.f, 1.f - rows[i].z * rows[i].z));
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * j / segments;
            const glm::vec3 n(across * std::cos(phi), rows[i].z, across * std::sin(phi));
            Vert(*m, {rows[i].y * std::cos(phi), rows[i].x, rows[i].y * std::sin(phi)}, n,
                 {float(j) / segments, 1.f - float(i) / last});
        }
    }
    const std::uint32_t w = segments + 1;
    for (int i = 0; i < last; ++i) {
        for (int j = 0; j < segments; ++j) {
            // Indices start at 0 because the lathed rows are the first vertices in this mesh. The
            // profile has at least four rows, so the top and bottom strips are never the same one.
            const std::uint32_t a = i * w + j, b = a + 1, c = a + w + 1, d = a + w;
            if (i == 0) Tri(*m, a, c, d);
            else if (i == last - 1) Tri(*m, a, b, c);
            else AddQuad(*m, a, b, c, d);
        }
    }
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float sizeX, float sizeZ) {
    auto m = Grid(1, 1, sizeX, sizeZ);
    m->SetName("Plane");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Grid(int cellsX, int cellsZ, float sizeX, float sizeZ,
                                        const std::function<float(float, float)>& height) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    auto m = Mesh::Create("Grid");
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float u = float(x) / cellsX, v = float(z) / cellsZ;
            const float px = (u - 0.5f) * sizeX, pz = (v - 0.5f) * sizeZ;
            Vert(*m, {px, height ? height(px, pz) : 0.f, pz}, {0, 1, 0}, {u, v});
        }
    }
    const std::uint32_t w = cellsX + 1;
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const std::uint32_t a = z * w + x;
            // Winding is decided here from the upward normals stored above, so the faces point up
            // whatever the heights are; normals are recalculated only afterwards, as they depend
            // on the finished triangles.
            AddQuad(*m, a, a + 1, a + w + 1, a + w);
        }
    }
    if (height) m->RecalculateNormals();
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Heightfield(const std::vector<float>& heights, int columns, int rows, float spacing) {
    // The cast makes the product a size_t, so large dimensions do not overflow int. Failure gives
    // a mesh without geometry, not nullptr.
    if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns) * rows) {
        Log::Error("MeshBuilder::Heightfield: needs at least 2x2 samples and columns*rows heights");
        return Mesh::Create("Heightfield");
    }
    const float sx = spacing * (columns - 1), sz = spacing * (rows - 1);
    auto m = Grid(columns - 1, rows - 1, sx, sz, [&](float x, float z) {
        // Turns Grid's centred position back into a sample index. With 3 columns and spacing 2, sx
        // is 4 and x = -2, 0, 2 gives 0, 1, 2. Rounding absorbs float error that truncation would
        // turn into the previous sample.
        const int c = std::clamp(int(std::lround((x + sx * 0.5f) / spacing)), 0, columns - 1);
        const int r = std::clamp(int(std::lround((z + sz * 0.5f) / spacing)), 0, rows - 1);
        return heights[static_cast<std::size_t>(r) * columns + c];
    });
    m->RecalculateNormals();
    m->SetName("Heightfield");
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Quad() {
    auto m = Mesh::Create("Quad");
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Must be set before AddQuad, which reads it: facing -Z makes Tri swap both halves, giving 0,
    // 2, 1 and 0, 3, 2.
    m->normals.assign(4, {0, 0, -1});
    AddQuad(*m, 0, 1, 2, 3);
    return Finish(m);
}

} // namespace qm
