#pragma once
// Triangle geometry: plain vertex arrays (positions, normals, UVs, colours) and an index
// list of triangles. Build one by filling the arrays, then call RecalculateBounds (and
// RecalculateNormals when you have no normals). Arrays other than positions may be left
// empty: normals default to +Y, UVs to 0, colours to white.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Bounds.h"
#include "Color.h"

namespace qm {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// A new empty shared mesh.
    static std::shared_ptr<Mesh> Create(std::string name = {});

    /// Name for logs and debugging.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// Vertex positions in the mesh's own space, metres.
    std::vector<glm::vec3> vertices;
    /// Unit normals, one per vertex (or empty).
    std::vector<glm::vec3> normals;
    /// Texture coordinates, one per vertex (or empty); v = 0 is the bottom of the image.
    std::vector<glm::vec2> uv;
    /// Vertex colours, one per vertex (or empty); multiplied with the material colour.
    std::vector<Color> colors;
    /// Three indices per triangle; front faces wind clockwise seen from outside (the
    /// left-handed convention), as every builder does.
    std::vector<std::uint32_t> triangles;

    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Recomputes bounds() from the vertices.
    void RecalculateBounds();
    /// Box around the vertices (after RecalculateBounds).
    const Bounds& bounds() const { return bounds_; }
    /// Appends another mesh's geometry, moved by a matrix (colours and UVs kept).
    void Append(const Mesh& other, const glm::mat4& transform);
    /// Empties every array.
    void Clear();
    /// Triangles in the index list.
    std::size_t triangleCount() const { return triangles.size() / 3; }
    /// True when every array is either empty or one entry per vertex and every index is in range.
    bool IsValid() const;

    /// Marks the arrays changed; the GPU copy is refreshed before the next draw. Builders
    /// and the Recalculate calls do this themselves.
    void MarkChanged() { ++version_; }
    /// Grows with every change the GPU copy must follow.
    std::uint64_t version() const { return version_; }
    /// Expires when the mesh is deleted; the GPU backend frees its copy then.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::string name_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

} // namespace qm
