/*
 * Checks the generated hunting grounds: terrain heights, placed props, water, navigation geometry,
 * colours and atmosphere. The grounds are built once for the whole suite and shared, and the tests
 * only read them. Most checks walk every ground and ask it the same questions the game would, such
 * as the height or the water at a point, then compare the answers with the meshes and placements
 * made from the same description.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/models/GroundModels.h"
#include "game/models/ModelHash.h"
#include "game/models/PropModels.h"

namespace qm {
namespace {

class Grounds : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A test that changed a ground would change it
    // for those that follow, which is why they take const references.
    static void SetUpTestSuite() {
        for (int i = 0; i < GroundModels::kCount; ++i) grounds_.push_back(GroundModels::Build(i));
    }
    static std::vector<GroundDesc> grounds_;
};
std::vector<GroundDesc> Grounds::grounds_;

// Only these kinds are held to the open views and counted as trees. A new tall kind has to be
// added here, or it could stand in a view unnoticed.
bool IsTall(PropKind k) {
    return k == PropKind::Pine || k == PropKind::SnowPine || k == PropKind::Oak || k == PropKind::Acacia ||
           k == PropKind::TreeFern || k == PropKind::Cycad;
}

TEST_F(Grounds, BuildingTwiceGivesTheSameBytesAndSeedsMatter) {
    for (int i = 0; i < GroundModels::kCount; ++i) {
        ModelHash a, b;
        a.Ground(grounds_[static_cast<size_t>(i)]);
        // The shared ground is compared with a new build, so this would also notice a shared one
        // that had been altered.
        b.Ground(GroundModels::Build(i));
        EXPECT_EQ(a.Value(), b.Value()) << i;
    }
    ModelHash x, y;
    x.Ground(GroundModels::Build(GroundKind::Forest, 1));
    y.Ground(GroundModels::Build(GroundKind::Forest, 2));
    EXPECT_NE(x.Value(), y.Value());
    ModelHash props1, props2;
    for (int k = 0; k < PropModels::kCount; ++k) props1.Model(PropModels::Build(static_cast<PropKind>(k)));
    for (int k = 0; k < PropModels::kCount; ++k) props2.Model(PropModels::Build(static_cast<PropKind>(k)));
    EXPECT_EQ(props1.Value(), props2.Value());
}

TEST_F(Grounds, TerrainIsFiniteGentleNearTheOriginAndRisesBeyond) {
    for (const GroundDesc& g : grounds_) {
        SCOPED_TRACE(g.name);
        // A grid of cells has one more corner than cells along each side, and there is one height
        // for each corner.
        ASSERT_EQ(g.heights.size(), static_cast<size_t>((g.cells + 1) * (g.cells + 1)));
        for (float h : g.heights) ASSERT_TRUE(std::isfinite(h));
        EXPECT_NEAR(g.HeightAt(0.0f, 0.0f), 0.0f, 1e-4f);
        float lo = 1e9f, hi = -1e9f, steepest = 0.0f, rim = 0.0f;
        int rimCount = 0;
        const float step = g.CellSize();
        for (float z = -126.0f; z <= 126.0f; z += step)
            for (float x = -126.0f; x <= 126.0f; x += step) {
                float r = std::sqrt(x * x + z * z);
                float h = g.HeightAt(x, z), surface;
                // Relief and slope are measured within 100 m of the origin, and the edge hills in
                // the ring between 122 and 128 m. The rise between the two is left out of both.
                if (r < 100.0f) {
                    lo = std::min(lo, h);
                    hi = std::max(hi, h);
                    // Steps that begin or end in water are skipped, so the banks do not count as
                    // ground to walk on. The slope is rise over run along x, and the limit of 0.5
                    // is about 27 degrees.
                    if (!g.WaterAt(x, z, surface) && !g.WaterAt(x + step, z, surface))
                        steepest = std::max(steepest, std::fabs(g.HeightAt(x + step, z) - h) / step);
                } else if (r > 122.0f && r < 128.0f) {
                    rim += h;
                    ++rimCount;
                }
            }
        EXPECT_LT(hi - lo, 9.0f) << "a few metres of relief";
        EXPECT_LT(steepest, 0.5f) << "walkable";
        ASSERT_GT(rimCount, 0);
        // The average of the ring must be above the highest point inside, so that the hills stand
        // over everything nearer.
        EXPECT_GT(rim / static_cast<float>(rimCount), hi) << "hills close the view";
        // Snapping works anywhere, including off the square.
        EXPECT_TRUE(std::isfinite(g.HeightAt(500.0f, -500.0f)));
        // Beyond the square the nearest edge counts, so x = 500 reads the height at x = 128.
        EXPECT_EQ(g.HeightAt(500.0f, 0.0f), g.HeightAt(128.0f, 0.0f));
        EXPECT_EQ(g.HeightAt(std::nanf(""), 3.0f), 0.0f) << "a broken position snaps to the origin's height, not to garbage";
    }
}

TEST_F(Grounds, HeightAtLiesOnTheTerrainTriangles) {
    const GroundDesc& g = grounds_[0];
    MeshPiece mesh = g.TerrainMesh();
    // Each cell is split into two triangles.
    ASSERT_EQ(mesh.TriangleCount(), static_cast<size_t>(g.cells * g.cells * 2));
    // The centroid of every 97th triangle must report the triangle's own height.
    for (size_t t = 0; t < mesh.TriangleCount(); t += 97) {
        glm::vec3 c = (mesh.positions[t * 3] + mesh.positions[t * 3 + 1] + mesh.positions[t * 3 + 2]) / 3.0f;
        // The centroid lies within one triangle, so the lookup has to split each cell along the
        // same diagonal as the mesh. Blending all four corners, or using the other diagonal, would
        // give a different height wherever a cell is not flat.
        EXPECT_NEAR(g.HeightAt(c.x, c.z), c.y, 1e-3f);
        EXPECT_GT(mesh.normals[t * 3].y, 0.0f) << "faces up";
    }
}

TEST_F(Grounds, ScenerySitsOnTheGroundAndKeepsTheViewsOpen) {
    for (const GroundDesc& g : grounds_) {
        SCOPED_TRACE(g.name);
        int tall = 0;
        for (const PropPlacement& p : g.props) {
            float r = std::sqrt(p.position.x * p.position.x + p.position.z * p.position.z);
            EXPECT_GE(r, g.clearRadius) << PropModels::Name(p.kind);
            // The clear area is a circle around the origin, but the outer limit is the square of
            // the terrain, so each axis is checked by itself.
            EXPECT_LE(std::max(std::fabs(p.position.x), std::fabs(p.position.z)), g.size * 0.5f);
            EXPECT_NEAR(p.position.y, g.HeightAt(p.position.x, p.position.z), 0.1f);
            float surface;
            EXPECT_FALSE(g.WaterAt(p.position.x, p.position.z, surface)) << "nothing grows in water";
            if (!IsTall(p.kind)) continue;
            ++tall;
            for (float yaw : g.sightLines) {
                // Yaw 0 looks along +z and yaw 90 along +x, hence the sine for x and the cosine
                // for z.
                glm::vec2 dir(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
                glm::vec2 q(p.position.x, p.position.z);
                // along is the distance down the view and across the distance to its middle line.
                // At yaw 0 a tree at x = 3, z = 50 has along 50 and across 3.
                float along = glm::dot(q, dir), across = std::fabs(q.x * dir.y - q.y * dir.x);
                EXPECT_FALSE(along > 0.0f && along < 160.0f && across < g.sightHalfWidth) << "tree in the view at yaw " << yaw;
            }
        }
        EXPECT_GT(tall, 20) << "the ground has trees";
        EXPECT_GE(g.sightLines.size(), 3u) << "open views";
        // Standing at the origin, an animal 150 m down every open view stands in sight of the terrain.
        const float eye = g.HeightAt(0.0f, 0.0f) + 1.7f;
        for (float yaw : g.sightLines) {
            glm::vec2 dir(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
            // As far as 150 m, or to the foot of the edge hills where the square ends sooner.
            float edge = (g.size * 0.5f - 6.0f) / std::max(std::fabs(dir.x), std::fabs(dir.y));
            for (float d : {60.0f, 110.0f, std::min(150.0f, edge)}) {
                glm::vec2 t = dir * d;
                float target = g.HeightAt(t.x, t.y) + 1.0f;
                bool clear = true;
                // Begins 2 m out and stops short of the target, so the ground under the viewer or
                // the animal does not count as an obstacle.
                for (float s = 2.0f; s < d - 1.0f; s += 1.0f) {
                    glm::vec2 q = dir * s;
                    // The height of the line of sight at s, in proportion from the eye to a point
                    // 1 m above the ground at the target. Ground higher than this hides the
                    // animal.
                    float lineY = eye + (target - eye) * (s / d);
                    if (g.HeightAt(q.x, q.y) > lineY) clear = false;
                }
                EXPECT_TRUE(clear) << "yaw " << yaw << " at " << d << " m";
            }
        }
    }
}

TEST_F(Grounds, NavigationGeometryLeavesOutWaterAndBlocksTrunks) {
    for (const GroundDesc& g : grounds_) {
        SCOPED_TRACE(g.name);
        NavGeometry nav = g.Navigation();
        ASSERT_EQ(nav.indices.size() % 3, 0u);
        for (uint32_t i : nav.indices) ASSERT_LT(i, nav.vertices.size());
        size_t terrain = static_cast<size_t>(g.cells * g.cells * 2);
        size_t obstacles = 0;
        for (const PropPlacement& p : g.props) obstacles += PropModels::IsObstacle(p.kind) ? 1 : 0;
        // The first water is read below, so the test must stop here if the ground has none.
        ASSERT_FALSE(g.water.empty());
        // Fewer terrain triangles than the full grid (water removed), plus 12 per blocking prop.
        EXPECT_LT(nav.indices.size() / 3, terrain + obstacles * 12);
        // At least half of the terrain must remain, so that leaving out the water does not take
        // the walkable ground with it.
        EXPECT_GT(nav.indices.size() / 3, terrain / 2 + obstacles * 12);
        // Water lies below its surface at its centre.
        const WaterDesc& w = g.water[0];
        // The middle point of the path, away from its ends.
        glm::vec3 c = w.path[w.path.size() / 2];
        float surface = 0.0f;
        EXPECT_TRUE(g.WaterAt(c.x, c.z, surface));
        // The water must be more than 0.3 m deep there.
        EXPECT_GT(surface, g.HeightAt(c.x, c.z) + 0.3f);
        EXPECT_GT(g.WaterMesh().TriangleCount(), 0u);
    }
}

// The ground's colours blend across its cells: a grid corner has one colour in every triangle
// that meets there, so no cell stands out with straight edges when it fills the near view.
TEST_F(Grounds, TerrainColoursBlendAcrossCells) {
    for (const GroundDesc& g : grounds_) {
        const MeshPiece mesh = g.TerrainMesh();
        ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
        const int n = g.cells + 1;
        // Colours are not negative, so -1 marks a corner that has not been seen yet.
        std::vector<glm::vec4> seen(static_cast<size_t>(n) * n, glm::vec4(-1.f));
        int steps = 0;
        const float half = g.size * 0.5f, cs = g.CellSize();
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            // Turns a position back into a grid index: x = -half gives 0 and x = half gives the
            // number of cells. Rounding absorbs the small float error, which cutting off could
            // turn into the neighbouring corner.
            const int ix = static_cast<int>(std::lround((mesh.positions[v].x + half) / cs));
            const int iz = static_cast<int>(std::lround((mesh.positions[v].z + half) / cs));
            glm::vec4& c = seen[static_cast<size_t>(iz) * n + ix];
            // The first triangle to reach a corner sets its colour, and each later one that
            // differs counts as a visible step.
            if (c.x < 0.f) c = mesh.colors[v];
            else if (glm::length(c - mesh.colors[v]) > 1e-6f) ++steps;
        }
        EXPECT_EQ(steps, 0) << g.name;
    }
}

TEST_F(Grounds, AtmosphereIsSane) {
    for (const GroundDesc& g : grounds_) {
        SCOPED_TRACE(g.name);
        EXPECT_NEAR(glm::length(g.atmosphere.sunDirection), 1.0f, 1e-4f);
        // The vector is the way the light travels, so it has to point down.
        EXPECT_LT(g.atmosphere.sunDirection.y, 0.0f) << "the sun shines down";
        EXPECT_GT(g.atmosphere.fogDensity, 0.0f);
        // The fog still lets 150 m through.
        EXPECT_GT(std::exp(-g.atmosphere.fogDensity * 150.0f), 0.15f);
    }
}

}  // namespace
}  // namespace qm
