/*
 * Derives normals and bounds from a mesh's arrays, merges one mesh into another and checks that
 * the arrays agree. Callers fill the public arrays directly, so they may be inconsistent until
 * IsValid confirms them. Each operation that changes the mesh raises the version, which tells the
 * GPU copy to refresh.
 */
#include "Mesh.h"

#include <glm/geometric.hpp>

namespace qm {

std::shared_ptr<Mesh> Mesh::Create(std::string name) { return std::make_shared<Mesh>(std::move(name)); }

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index out of range is skipped rather than read past the end.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise front faces in a left-handed world: (b-a) x (c-a) points outward.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // gives larger triangles more weight.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or whose normals cancel out, has no direction to normalise
        // and gets +Y instead of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        glm::vec3 lo = vertices[0], hi = vertices[0];
        for (const auto& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::MinMax(lo, hi);
    }
    ++version_;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m) {
    // Taken before any vertex is added, as it offsets the new indices: with 4 vertices here, index
    // 2 of the other mesh becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const std::size_t n = other.vertices.size();
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; it
    // needs a matrix that can be inverted.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // Keep optional arrays consistent: fill ours or theirs with defaults when one lacks them.
    auto fill = [&](auto& ours, const auto& theirs, auto def) {
        // With 4 vertices here without UVs and 3 arriving with them, the result is 4 defaults
        // followed by the 3. If both sides lack the array, it stays empty.
        if (ours.empty() && theirs.empty()) return;
        ours.resize(base, def);
        for (std::size_t i = 0; i < n; ++i) ours.push_back(i < theirs.size() ? theirs[i] : def);
    };
    for (const auto& v : other.vertices) vertices.push_back(glm::vec3(m * glm::vec4(v, 1.f)));
    std::vector<glm::vec3> movedNormals;
    movedNormals.reserve(other.normals.size());
    for (const auto& nn : other.normals) movedNormals.push_back(glm::normalize(nm * nn));
    fill(normals, movedNormals, glm::vec3(0, 1, 0));
    fill(uv, other.uv, glm::vec2(0.f));
    fill(colors, other.colors, Color::white());
    for (auto i : other.triangles) triangles.push_back(base + i);
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = {};
    // The version counts on rather than restarting, so an emptied mesh is still seen as changed.
    ++version_;
}

// Empty optional arrays pass, but a partly filled one fails: 4 vertices with 3 normals is invalid.
bool Mesh::IsValid() const {
    const std::size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uv.empty() && uv.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (triangles.size() % 3 != 0) return false;
    for (auto i : triangles) {
        if (i >= n) return false;
    }
    return true;
}

} // namespace qm
