#pragma once
// The geometry kit: low-poly primitives as flat-shaded triangle lists, plus transform and merge.
//
// Winding: for every triangle (a, b, c), normalize(cross(b - a, c - a)) is its outward normal.
// Seen through the engine's left-handed view, front faces run clockwise on screen.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/models/ModelDesc.h"

namespace qm {

class MeshKit {
public:
    /// Box of full extents `size`, centred on the origin.
    static MeshPiece Box(const glm::vec3& size, const glm::vec4& color);
    /// Box along +Y from y = 0 to `height`, bottom extents (x, z) = `bottom`, top extents = `top`.
    static MeshPiece TaperedBox(const glm::vec2& bottom, const glm::vec2& top, float height, const glm::vec4& color);
    /// Ellipsoid with semi-axes `radii`, centred on the origin; segments around Y >= 3, rings >= 2.
    static MeshPiece Ellipsoid(const glm::vec3& radii, int segments, int rings, const glm::vec4& color);
    /// Cylinder (or frustum) along +Y from y = 0 to `height`; segments >= 3; a radius may be 0.
    static MeshPiece Cylinder(float radiusBottom, float radiusTop, float height, int segments, const glm::vec4& color);
    /// Cone along +Y from a base of `radius` at y = 0 to its tip at `height`.
    static MeshPiece Cone(float radius, float height, int segments, const glm::vec4& color);
    /// Capsule along Y centred on the origin, `height` end to end (>= 2 radius).
    static MeshPiece Capsule(float radius, float height, int segments, const glm::vec4& color);
    /// Wedge: a box of extents `size` whose top face slopes from full height at -Z down to 0 at +Z.
    static MeshPiece Wedge(const glm::vec3& size, const glm::vec4& color);
    /// Extrudes a simple polygon in the XY plane (any orientation) through z = -depth/2..depth/2.
    static MeshPiece Extrude(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color);

    /// Transforms positions by `m` and recomputes flat normals; mirrors keep faces outward.
    static MeshPiece Transformed(MeshPiece piece, const glm::mat4& m);
    /// Translate, then rotate by Euler degrees (pitch x, yaw y, roll z as the engine), then scale: a helper matrix.
    static glm::mat4 TRS(const glm::vec3& t, const glm::vec3& eulerDeg = glm::vec3(0.0f), const glm::vec3& s = glm::vec3(1.0f));
    /// Appends `add` to `into` (uvs are kept only when both have them).
    static void Merge(MeshPiece& into, const MeshPiece& add);
    /// Sets every vertex colour of the piece.
    static void Paint(MeshPiece& piece, const glm::vec4& color);
    /// Adds one triangle with its flat normal.
    static void AddTriangle(MeshPiece& piece, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    /// Builds a quaternion from Euler degrees in the engine's order (yaw * pitch * roll).
    static glm::quat Euler(const glm::vec3& eulerDeg);
    /// A colour from 0..255 channels.
    static glm::vec4 Rgb(int r, int g, int b);
};

}  // namespace qm
