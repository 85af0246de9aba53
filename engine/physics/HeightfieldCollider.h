#pragma once
// A terrain: a grid of heights. The grid's corner (0, 0) sits at the object's position and
// it extends along local +x and +z; heights are local y, metres. Each cell is split into two
// triangles along the diagonal from (x+1, z) to (x, z+1), or from (x, z) to (x+1, z+1) when
// asked (for terrains built with that split). Rotation and scale of the object
// are ignored apart from translation, as terrains in common engines do.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Collider.h"

namespace qm {

class HeightfieldCollider : public Collider {
public:
    HeightfieldCollider() = default;

    /// Sets the grid: countX * countZ heights, row by row (index = z * countX + x), at
    /// `cellSize` metres apart along x and z. At least 2 x 2 samples; bad input is logged
    /// and leaves the terrain empty.
    void SetHeights(int countX, int countZ, std::vector<float> heights, const glm::vec2& cellSize);
    /// Whether cells split along (x, z)-(x+1, z+1) instead of (x+1, z)-(x, z+1) (default false).
    bool splitsAlongMainDiagonal() const { return mainDiagonal_; }
    void SetSplitsAlongMainDiagonal(bool on);
    int countX() const { return countX_; }
    int countZ() const { return countZ_; }
    const glm::vec2& cellSize() const { return cell_; }
    const std::vector<float>& heights() const { return heights_; }
    /// Extent along x and z, metres.
    glm::vec2 size() const;
    /// The surface height (world y) above or below a world point; clamped to the edges.
    float SampleHeight(const glm::vec3& worldPoint) const;
    /// The surface's unit normal at a world point.
    glm::vec3 SampleNormal(const glm::vec3& worldPoint) const;
    /// The triangles in world space, appended to the lists (for navigation builds).
    void WorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

    /// Collider overrides: the shape's kind, nearest point, inside test and bounds.
    ColliderShape shapeType() const override { return ColliderShape::Heightfield; }
    /// The surface point straight above or below `point` (x and z clamped to the grid).
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;
    void GetBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    float LocalHeight(float x, float z) const;
    int countX_ = 0, countZ_ = 0;
    glm::vec2 cell_{1.f};
    std::vector<float> heights_;
    float minH_ = 0, maxH_ = 0;
    bool mainDiagonal_ = false;
};

} // namespace qm
