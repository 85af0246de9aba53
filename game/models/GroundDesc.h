#pragma once
// A hunting ground as data: a heightfield over a square centred on the origin, water, scenery
// placements, and the look of its sky, sun and fog. The player stands at the origin; the
// ground is gentle near it and rises into hills and ridges toward the edges to close the view.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/models/ModelDesc.h"
#include "game/models/PropModels.h"

namespace qm {

/// Hunting grounds; the values are the grounds' order in the catalogue.
enum class GroundKind { Forest = 0, SnowyMountain, Savanna, PrehistoricValley };

/// One placed scenery object.
struct PropPlacement {
    PropKind kind = PropKind::Rock; ///< which model
    glm::vec3 position{0.0f};       ///< on the ground, metres
    float yaw = 0.0f;               ///< degrees about +Y
    float scale = 1.0f;             ///< uniform scale
};

/// A pond (one path point, `width` = diameter) or a river (a path, `width` across).
struct WaterDesc {
    std::string kind;               ///< "Pond", "River" or "Ice" (a frozen pond)
    std::vector<glm::vec3> path;    ///< centre points; y is the water surface there
    float width = 10.0f;            ///< metres
    glm::vec4 color{0.2f, 0.4f, 0.5f, 0.8f}; ///< surface colour and opacity
};

/// Sky, sun and fog of a ground.
struct AtmosphereDesc {
    glm::vec4 zenith{0.3f, 0.5f, 0.9f, 1.0f};   ///< sky colour overhead
    glm::vec4 horizon{0.8f, 0.85f, 0.9f, 1.0f}; ///< sky colour at the horizon
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  ///< unit direction the sunlight travels
    glm::vec4 sunColor{1.0f};                   ///< light colour, may exceed 1 for intensity
    glm::vec4 ambient{0.4f, 0.4f, 0.4f, 1.0f};  ///< ambient light colour
    glm::vec4 fogColor{0.8f, 0.85f, 0.9f, 1.0f};///< fog colour
    float fogDensity = 0.005f;                  ///< exponential fog density, per metre
};

/// Triangle soup the navigation mesh is built from.
struct NavGeometry {
    std::vector<glm::vec3> vertices; ///< world positions, metres
    std::vector<uint32_t> indices;   ///< three per triangle, walkable side up
};

class GroundDesc {
public:
    std::string name;                 ///< ground name ("Forest"...)
    GroundKind kind = GroundKind::Forest; ///< which ground
    uint32_t seed = 0;                ///< the seed everything was drawn from
    float size = 256.0f;              ///< side of the square, metres
    int cells = 128;                  ///< grid cells per side; heights has (cells + 1)^2 samples
    std::vector<float> heights;       ///< row-major by z then x, from (-size/2, -size/2)
    float clearRadius = 8.0f;         ///< no scenery within this distance of the origin, metres
    std::vector<float> sightLines;    ///< yaw degrees (0 = +Z, 90 = +X) of open views kept free of trees
    float sightHalfWidth = 7.0f;      ///< half width of a sight-line corridor, metres
    std::vector<WaterDesc> water;     ///< ponds and rivers
    std::vector<PropPlacement> props; ///< scenery
    AtmosphereDesc atmosphere;        ///< sky, sun and fog
    glm::vec4 grassColor{0.4f, 0.6f, 0.3f, 1.0f}, dirtColor{0.5f, 0.4f, 0.3f, 1.0f}; ///< terrain palette: flat ground, bare ground
    glm::vec4 rockColor{0.5f, 0.5f, 0.5f, 1.0f}, peakColor{0.95f, 0.96f, 0.98f, 1.0f}; ///< steep ground, high ground
    float peakHeight = 1e9f;          ///< ground above this height takes peakColor, metres
    float rockSlope = 0.9f;           ///< faces whose normal's y is below this show bare rock (0..1)

    /// Ground height at (x, z), exactly on the terrain triangles; clamped to the square.
    float HeightAt(float x, float z) const;
    /// Unit upward normal of the terrain triangle at (x, z).
    glm::vec3 NormalAt(float x, float z) const;
    /// Water surface height at (x, z) when the point lies in water; false otherwise.
    bool WaterAt(float x, float z, float& surface) const;
    /// Whether the straight line between two points passes above the terrain (scenery ignored).
    bool LineOfSight(const glm::vec3& from, const glm::vec3& to) const;
    /// Spacing of the grid, metres.
    float CellSize() const { return size / static_cast<float>(cells); }
    /// Height sample at grid indices (clamped).
    float Sample(int ix, int iz) const;
    /// The terrain as a flat-shaded, vertex-coloured triangle list in world space.
    MeshPiece TerrainMesh() const;
    /// A square of the terrain, cells [x0, x0 + n) x [z0, z0 + n), drawn with every step-th
    /// sample (1: full detail; step divides n, else the piece is empty). edgeSteps are the
    /// neighbours' steps across the -z, +x, +z and -x edges: an edge next to a coarser
    /// neighbour (whose step divides n) follows that neighbour's edge, so the two meet
    /// without a crack, and an edge next to any other step hangs a skirt `skirt` metres deep.
    MeshPiece TerrainPatch(int x0, int z0, int n, int step, const std::array<int, 4>& edgeSteps, float skirt = 0.5f) const;
    /// How far, metres, the grid of every step-th sample strays from the full grid over the
    /// cells [x0, x0 + n) x [z0, z0 + n): the largest height difference at any full sample.
    float CoarseError(int x0, int z0, int n, int step) const;
    /// The terrain's colour at grid corner (ix, iz); faces blend their corners' colours.
    glm::vec4 CornerColor(int ix, int iz) const;
    /// The water surfaces as triangles in world space.
    MeshPiece WaterMesh() const;
    /// Terrain (without triangles under water) plus a box for every blocking prop.
    NavGeometry Navigation() const;
    /// Shapes the ground so each stand (a firing position, metres) stands on it: flat within
    /// padRadius at the stand's height, then a smooth bank back to the ground around it; the
    /// scenery is set back on the ground.
    void FitStands(const std::vector<glm::vec3>& stands, float padRadius = 4.0f);
};

}  // namespace qm
