/*
 * Builds the game's grounds in a running engine and checks them by measurement: rays against
 * colliders, vertices of neighbouring tiles, overlap queries around the stands and paths on the
 * navigation mesh. The stands come from the shipped level files, so a changed level can fail a
 * test here. Some tests look at a ground description directly, while others first build it into a
 * scene and query the objects. Quality level, navigation cache folder and resource root are shared
 * settings, and the tests that change the first two put them back.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/Navigation.h>
#include <engine/physics/Collider.h>
#include <engine/physics/HeightfieldCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/RaycastHit.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/QualitySettings.h>
#include <game/data/Resources.h>
#include <game/data/GameLayers.h>
#include <game/models/GroundModels.h>
#include <game/models/ModelHash.h>
#include <game/scenes/LevelFile.h>
#include <game/scenes/MapScene.h>
#include <game/scenes/TerrainDetail.h>
#include <game/scenes/VegetationDetail.h>

namespace qm {
namespace {

// Every stand the level files use on a ground.
std::vector<glm::vec3> StandsOf(int ground) {
    // The root has to be set before the first read, as the fixture below does not set it.
    Resources::SetRoot(QM_SOURCE_DIR "/content");
    std::vector<glm::vec3> out;
    for (int mode = 0; mode < 2; ++mode) {
        auto levels = LevelFile::Read(mode);
        // A mode that cannot be read adds no stands. The tests that loop over stands for all
        // grounds therefore check that the list is not empty.
        if (!levels) continue;
        for (const LevelRecord& L : *levels)
            if (L.Ground == ground) out.push_back(L.playerPosition);
    }
    return out;
}

struct Map : ::testing::Test {
    Engine engine;
    // An empty scene of that name, loaded beside the others.
    Scene& NewScene(const std::string& name) {
        // Nothing is put in the scene, so whatever a test finds there was built by the test.
        // Loading it additively keeps the earlier scenes, which lets two maps stand side by side.
        engine.scenes().Register(name, [](Scene&) {});
        return *engine.scenes().LoadScene(name, LoadSceneMode::Additive);
    }
    // Has to be declared after the engine: members are initialised in order of declaration, and
    // this one already loads a scene.
    Scene& scene = NewScene("Map");
};

// Compares the collider with the height function, so that what a ray hits and what the game
// computes as ground agree.
TEST_F(Map, TerrainColliderMatchesTheGroundHeights) {
    const GroundDesc g = GroundModels::Build(GroundKind::SnowyMountain);
    MapScene::BuildGround(scene, nullptr, g, {}, false);
    int checked = 0;
    for (int i = 0; i < 60; ++i) {
        // A fixed scatter over the whole square, cell interiors included.
        const float x = -127.f + std::fmod(37.3f * static_cast<float>(i), 254.f);
        // Both coordinates stay between -127 and 127. For i = 10, x is -127 + 373 mod 254 = -8 and
        // z is -127 + 930.1 mod 254 = 41.1.
        const float z = -127.f + std::fmod(91.7f * static_cast<float>(i) + 13.1f, 254.f);
        int found = 0;
        // The ray starts 20 m above the expected height and ends 20 m below it.
        for (const RaycastHit& hit : Physics::RaycastAll({x, g.HeightAt(x, z) + 20.f, z}, {0, -1, 0}, 40.f)) {
            // Trees, rocks and water may be hit on the way down; they do not count as terrain.
            if (!dynamic_cast<HeightfieldCollider*>(hit.collider)) continue;
            EXPECT_NEAR(hit.point.y, g.HeightAt(x, z), 2e-3f) << x << "," << z;
            EXPECT_EQ(hit.collider->gameObject().tag(), MapScene::kGroundTag);
            EXPECT_EQ(hit.collider->gameObject().layer(), GameLayers::Default);
            ++checked;
            ++found;
        }
        // No hit would be a hole in the collider, two hits a doubled surface.
        EXPECT_EQ(found, 1) << x << "," << z;
    }
    EXPECT_EQ(checked, 60);
    // Water surfaces are hit on their own layer, at their own height, and tagged.
    ASSERT_FALSE(g.water.empty());
    const glm::vec3 pond = g.water[0].path[0];
    RaycastHit hit;
    // Restricting the ray to the water layer keeps the ground and the scenery out of the result.
    ASSERT_TRUE(Physics::Raycast(pond + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 100.f, GameLayers::Bit(GameLayers::Water)));
    EXPECT_NEAR(hit.point.y, pond.y, 0.05f);
    EXPECT_EQ(hit.collider->gameObject().tag(), MapScene::kWaterTag);
}

// The (z, y) of a patch's vertices on the line x = edgeX, nearest first in z.
std::vector<glm::vec2> EdgeOf(const MeshPiece& p, float edgeX) {
    std::vector<glm::vec2> out;
    for (const glm::vec3& v : p.positions)
        if (std::abs(v.x - edgeX) < 1e-4f) out.push_back({v.z, v.y});
    // The pair's x holds the vertex's z, so this sorts along the edge.
    std::sort(out.begin(), out.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    return out;
}

// Height of the edge's line at z, by linear interpolation: between (0, 2) and (8, 6), z = 2 gives
// 2 + 4 × 2 / 8 = 3.
float HeightOnEdge(const std::vector<glm::vec2>& edge, float z) {
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        if (z < edge[i].x - 1e-4f || z > edge[i + 1].x + 1e-4f) continue;
        const float span = edge[i + 1].x - edge[i].x;
        // Triangles that share a corner put the same point in the list more than once; this avoids
        // dividing by a zero span.
        return span < 1e-5f ? edge[i].y : edge[i].y + (edge[i + 1].y - edge[i].y) * (z - edge[i].x) / span;
    }
    // Outside the edge the result is so large that a comparison with a real height fails.
    return 1e9f;
}

TEST_F(Map, TerrainTilesOfDifferentDetailMeetWithoutACrack) {
    const GroundDesc g = GroundModels::Build(GroundKind::SnowyMountain);
    const float half = 0.5f * g.size, cs = g.CellSize();
    // Rough ground on the rim: a fine tile beside a tile of every 4th sample, across x = 64 cells.
    for (const int z0 : {0, 48}) {
        // The fine tile covers cells 48 to 64 and the coarse one begins at 64, so they share that
        // edge. Of the four neighbour steps the second is for the +x side, which is why the fine
        // tile is told of a 4 there. The last argument, 0, leaves out the skirts.
        const MeshPiece fine = g.TerrainPatch(48, z0, 16, 1, {1, 4, 1, 1}, 0.f);
        const MeshPiece coarse = g.TerrainPatch(64, z0, 16, 4, {4, 4, 4, 1}, 0.f);
        EXPECT_EQ(fine.TriangleCount(), 16u * 16u * 2u);
        EXPECT_EQ(coarse.TriangleCount(), 4u * 4u * 2u);
        // On flat ground the two edges would agree by themselves and the test would prove nothing.
        ASSERT_GT(g.CoarseError(64, z0, 16, 4), 0.05f) << "the test wants ground where the grids differ";
        const float edgeX = -half + 64.f * cs;
        const std::vector<glm::vec2> coarseEdge = EdgeOf(coarse, edgeX);
        ASSERT_FALSE(coarseEdge.empty());
        // Three of four fine vertices fall between coarse ones. They have to lie on the coarse
        // tile's straight line, not at the true ground height, or a gap would open.
        for (const glm::vec2& v : EdgeOf(fine, edgeX)) EXPECT_NEAR(v.y, HeightOnEdge(coarseEdge, v.x), 1e-4f) << "z " << v.x;
        // Away from that edge the fine tile keeps the ground's own heights.
        for (const glm::vec3& v : fine.positions)
            if (v.x < edgeX - 0.5f * cs) {
                // Half a cell of margin leaves out the vertices on the shared edge, which have
                // been moved to fit the coarse tile.
                EXPECT_NEAR(v.y, g.HeightAt(v.x, v.z), 1e-4f);
            }
    }
    // Skirts: one strip segment (two triangles) per coarse step along each edge that borders
    // another step, facing out of the tile.
    const MeshPiece skirted = g.TerrainPatch(64, 0, 16, 4, {4, 4, 4, 1});
    // 32 surface triangles and 8 of skirt make 40. The fourth neighbour, on the -x side, is the
    // one with a different step.
    EXPECT_EQ(skirted.TriangleCount(), 4u * 4u * 2u + 4u * 2u);
    // The surface takes 32 × 3 = 96 positions, so index 96 is the first corner of the first skirt
    // triangle. Its winding gives the side it faces.
    const glm::vec3 n = glm::cross(skirted.positions[96 + 1] - skirted.positions[96], skirted.positions[96 + 2] - skirted.positions[96]);
    EXPECT_LT(n.x, 0.f) << "the -x edge's skirt faces -x";
}

TEST_F(Map, TerrainDetailFallsWithDistanceFromTheStandWithinAPixelsError) {
    auto g = std::make_shared<GroundDesc>(GroundModels::Build(GroundKind::SnowyMountain));
    const TerrainDetail::Tiles tiles(g);
    const float fog = g->atmosphere.fogDensity, tile = g->size / TerrainDetail::kTiles;
    auto tileOf = [&](const glm::vec3& p) {
        // Tiles are numbered row by row along z. With 8 tiles a side, the centre of the map falls
        // in column 4 of row 4, which is tile 36.
        const int tx = static_cast<int>((p.x + 0.5f * g->size) / tile), tz = static_cast<int>((p.z + 0.5f * g->size) / tile);
        return static_cast<std::size_t>(tz * TerrainDetail::kTiles + tx);
    };
    auto triangles = [](const std::vector<int>& steps) {
        int n = 0;
        // A tile has 512 triangles at step 1, 128 at step 2 and 32 at step 4; skirts are not
        // counted.
        for (int s : steps) n += 512 / (s * s);
        return n;
    };
    for (const glm::vec3 stand : {glm::vec3(-80, 0, 80), glm::vec3(85, 0, -85), glm::vec3(0, 0, 0)}) {
        const std::vector<int> steps = TerrainDetail::Steps(tiles, stand, fog);
        ASSERT_EQ(steps.size(), 64u);
        EXPECT_EQ(steps[tileOf(stand)], 1) << "full detail where the player stands";
        // Far tiles are drawn coarser; most of all from a stand in a corner, as most stands are.
        EXPECT_LT(triangles(steps), stand.x != 0.f ? 512 * 64 / 2 : 512 * 64 * 3 / 4);
        for (std::size_t t = 0; t < steps.size(); ++t) {
            const float x0 = -0.5f * g->size + static_cast<float>(t % 8) * tile, z0 = -0.5f * g->size + static_cast<float>(t / 8) * tile;
            // Distance from the stand to the tile along each axis, 0 when the stand is level with
            // it. For a tile from 32 to 64, a stand at 20 gives 12, one at 70 gives 6 and one at
            // 40 gives 0.
            const float dx = std::max({0.f, x0 - stand.x, stand.x - x0 - tile}), dz = std::max({0.f, z0 - stand.z, stand.z - z0 - tile});
            const float d = std::sqrt(dx * dx + dz * dz);
            // The errors are stored by position in kSteps and not by the step itself, so the
            // position is looked up first.
            std::size_t s = 0;
            while (TerrainDetail::kSteps[s] != steps[t]) ++s;
            // The permitted height error grows with distance and again as fog hides the tile. The
            // floor of 0.1 limits the fog's share to a factor of ten.
            EXPECT_LE(tiles.errors[t][s], TerrainDetail::kErrorPerMetre * d / std::max(std::exp(-fog * d), 0.1f)) << t;
            if (d < 20.f) {
                EXPECT_EQ(steps[t], 1) << "no tile near the stand is simplified";
            }
        }
        // Thicker fog hides more: no tile gets finer.
        const std::vector<int> foggy = TerrainDetail::Steps(tiles, stand, fog * 3.f);
        for (std::size_t t = 0; t < steps.size(); ++t) EXPECT_GE(foggy[t], steps[t]);
    }
}

TEST_F(Map, TheTerrainFollowsTheStandItIsToldOf) {
    const GroundDesc g = GroundModels::Build(GroundKind::SnowyMountain);
    MapScene::BuildGround(scene, nullptr, g, {glm::vec3(-80, 0, 80)}, false);
    TerrainDetail* detail = GameObject::FindObjectOfType<TerrainDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->focus(), glm::vec3(-80, 0, 80)) << "the map starts around its first stand";
    const std::vector<int> first = detail->steps();
    const std::size_t drawn = detail->triangles();
    EXPECT_LT(drawn, g.TerrainMesh().TriangleCount());
    detail->FocusOn({85, 0, -85});
    EXPECT_NE(detail->steps(), first);
    // Every tile draws a mesh of its step, and the renderers' bounds follow the new meshes.
    std::size_t tiles = 0;
    // The steps are matched to the tiles in the order in which the renderers are found, so that
    // order has to follow the tile numbers.
    for (MeshRenderer* r : detail->GetComponentsInChildren<MeshRenderer>()) {
        if (r->gameObject().name().rfind("Tile", 0) != 0) continue;
        ASSERT_TRUE(r->mesh());
        const int step = detail->steps()[tiles++];
        // A lower bound and not an exact count, because skirts add triangles where neighbouring
        // steps differ.
        EXPECT_GE(r->mesh()->triangleCount(), static_cast<std::size_t>(512 / (step * step)));
    }
    EXPECT_EQ(tiles, 64u);
    // Going back has to restore the first result exactly: the detail depends on the stand alone,
    // not on where the focus was before.
    detail->FocusOn({-80, 0, 80});
    EXPECT_EQ(detail->steps(), first);
    EXPECT_EQ(detail->triangles(), drawn);
}

TEST_F(Map, GroundCoverThinsToTheQualityLevelAndTheSamePlantsComeBack) {
    MapScene::BuildGround(scene, nullptr, GroundModels::Build(GroundKind::Forest), {}, false);
    VegetationDetail* detail = nullptr;
    for (GameObject* root : scene.GetRootGameObjects())
        if (!detail) detail = root->GetComponentInChildren<VegetationDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_GT(detail->count(), 100);
    // Returns the component's own count together with the set of objects really drawn. A frame has
    // to run after the level changes, so that the cover can react to it.
    auto shownAt = [&](int level) {
        QualitySettings::SetQualityLevel(level);
        engine.RunFrames(1);
        std::set<const GameObject*> shown;
        for (GameObject* root : scene.GetRootGameObjects())
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
                if (r->isActiveAndEnabled()) shown.insert(&r->gameObject());
        return std::make_pair(detail->shown(), shown);
    };
    const auto [high, highSet] = shownAt(0);
    const auto [medium, mediumSet] = shownAt(1);
    const auto [low, lowSet] = shownAt(2);
    EXPECT_EQ(high, detail->count());
    // Of 1000 plants, between 520 and 680 may be shown at medium, and between 220 and 380 at low.
    EXPECT_NEAR(double(medium) / high, 0.6, 0.08);
    EXPECT_NEAR(double(low) / high, 0.3, 0.08);
    for (const GameObject* o : lowSet) EXPECT_TRUE(mediumSet.count(o)) << "a plant shown low is shown at medium too";
    // Compares the objects themselves: the same number of different plants would fail.
    EXPECT_EQ(shownAt(0).second, highSet) << "back to high, every plant is back";
    // The quality level is global and outlives this test's scene.
    QualitySettings::SetQualityLevel(0);
}

TEST_F(Map, SceneryKeepsTheClearAreaAndTheStandsFree) {
    for (int k = 0; k < GroundModels::kCount; ++k) {
        Scene& s = NewScene("Ground" + std::to_string(k));
        const GroundDesc g = GroundModels::Build(k);
        const std::vector<glm::vec3> stands = StandsOf(k);
        ASSERT_FALSE(stands.empty());
        GameObject* top = MapScene::BuildGround(s, nullptr, g, stands, false);
        // Counts the wood and rock colliders in a sphere whose centre is raised 1 m above the
        // given point. The ground itself has another tag and is not counted.
        auto blockers = [&](const glm::vec3& at, float radius) {
            int n = 0;
            for (Collider* c : Physics::OverlapSphere(at + glm::vec3(0, 1, 0), radius))
                n += c->gameObject().tag() == MapScene::kWoodTag || c->gameObject().tag() == MapScene::kRockTag;
            return n;
        };
        EXPECT_EQ(blockers(glm::vec3(0, g.HeightAt(0, 0), 0), g.clearRadius), 0) << g.name;
        for (const glm::vec3& st : stands)
            EXPECT_EQ(blockers(glm::vec3(st.x, g.HeightAt(st.x, st.z), st.z), MapScene::kStandClearance - 0.5f), 0) << g.name;
        // The ground still has its trees and rocks, tagged for impacts.
        EXPECT_GT(blockers(glm::vec3(0), 200.f), 20) << g.name;
        // The old ground is destroyed and a frame run, so that its colliders are gone before the
        // next ground is measured at the same place.
        GameObject::Destroy(top);
        engine.Frame(1.0 / 60);
    }
}

TEST_F(Map, NavigationConnectsTheStandArea) {
    const GroundDesc g = GroundModels::Build(GroundKind::Forest);
    const std::vector<glm::vec3> stands = StandsOf(0);
    // The process id keeps test runs at the same time out of each other's cache. Clearing the
    // folder first guarantees that the first mesh is built and not loaded.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("qm-nav-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    MapScene::SetCacheFolder(dir.string());
    // Navigation is built for the description with the stands placed, as in a mission, and not for
    // the bare ground.
    const GroundDesc placed = MapScene::Placed(g, stands);
    ASSERT_TRUE(MapScene::BuildNavigation(placed));
    NavMesh& mesh = Navigation::Get().navMesh();
    EXPECT_FALSE(mesh.loadedFromCache());
    // Animals walk the ground in front of each stand: paths there, toward the centre, are whole.
    auto onGround = [&](glm::vec2 p) { return glm::vec3(p.x, g.HeightAt(p.x, p.y), p.y); };
    for (const glm::vec3& s : stands) {
        const glm::vec2 at(s.x, s.z);
        // A path leads from near the stand toward the centre. For a stand at (80, -80) it runs
        // from (70, -68) to (32, -32).
        const glm::vec3 a = onGround(at * 0.85f + glm::vec2(2.f, 0.f)), b = onGround(at * 0.4f);
        std::vector<glm::vec3> corners;
        EXPECT_EQ(mesh.CalculatePathOn(a, b, corners), NavMeshPathStatus::PathComplete) << s.x << "," << s.z;
        EXPECT_GE(corners.size(), 2u);
    }
    // Loading the same map again keeps the mesh in use; once it is gone, the cache gives it back.
    const uint32_t generation = mesh.generation();
    ASSERT_TRUE(MapScene::BuildNavigation(placed));
    // An unchanged generation shows that the second call kept the mesh instead of building or
    // loading an equal one.
    EXPECT_EQ(mesh.generation(), generation);
    const int polygons = mesh.polygonCount();
    // Emptying the mesh forces the next call to fetch it, this time from the file written by the
    // first build.
    mesh.Clear();
    ASSERT_TRUE(MapScene::BuildNavigation(placed));
    EXPECT_TRUE(mesh.loadedFromCache());
    EXPECT_EQ(mesh.polygonCount(), polygons);
    // The folder setting is static, so it is reset before the directory is deleted.
    MapScene::SetCacheFolder({});
    std::filesystem::remove_all(dir);
}

// A digest of everything a map build puts in the scene.
uint64_t Digest(Scene& s) {
    // Objects go in one after another, so a different order changes the digest just as a different
    // object does. Numbers are hashed as raw bytes, which means that two builds have to agree to
    // the last bit.
    ModelHash h;
    for (GameObject* go : s.AllObjects()) {
        h.String(go->name());
        h.String(go->tag());
        const int layer = go->layer();
        h.Bytes(&layer, sizeof layer);
        const glm::vec3 p = go->transform().position();
        h.Bytes(&p, sizeof p);
        if (auto* r = go->GetComponent<MeshRenderer>()) {
            const Mesh& m = *r->mesh();
            h.Bytes(m.vertices.data(), m.vertices.size() * sizeof(glm::vec3));
            h.Bytes(m.colors.data(), m.colors.size() * sizeof(Color));
        }
    }
    return h.Value();
}

// Every firing position of the shipped levels stands on its ground: a flat pad at the stand's
// height (a stand written inside a hillside gets a hollow dug for it), no bank steeper than
// a walkable slope around it, and the scenery back on the reshaped ground.
TEST_F(Map, EveryStandStandsOnItsGround) {
    for (int id = 0; id < GroundModels::kCount; ++id) {
        const std::vector<glm::vec3> stands = StandsOf(id);
        ASSERT_FALSE(stands.empty()) << id;
        // The ground reshaped for its stands, with the natural one below kept for comparison.
        const GroundDesc g = MapScene::GroundFor(id, stands);
        const GroundDesc natural = GroundModels::Build(id);
        for (const glm::vec3& st : stands) {
            EXPECT_NEAR(g.HeightAt(st.x, st.z), st.y, 0.05f) << g.name << " " << st.x << "," << st.z;
            // Eight points on a circle of 3 m have to be level with the stand, so the pad is flat
            // and not just right at its middle.
            for (float a = 0.f; a < 360.f; a += 45.f) {
                const glm::vec2 d(std::sin(glm::radians(a)), std::cos(glm::radians(a)));
                EXPECT_NEAR(g.HeightAt(st.x + d.x * 3.f, st.z + d.y * 3.f), st.y, 0.05f) << g.name << " pad, " << a;
            }
            // Rings from 5 to 39 m, twelve points on each. The normal's y is the cosine of the
            // slope, so 0.5 stands for 60 degrees. On naturally flat ground 0.45 is the limit;
            // where the natural value was 0.3, it drops to 0.25.
            for (float r = 5.f; r < 40.f; r += 1.f) {
                for (float a = 0.f; a < 360.f; a += 30.f) {
                    const glm::vec2 p = glm::vec2(st.x, st.z) + r * glm::vec2(std::sin(glm::radians(a)), std::cos(glm::radians(a)));
                    // No steeper than the ground was, or a bank of 60 degrees at most.
                    EXPECT_GT(g.NormalAt(p.x, p.y).y, std::min(0.5f, natural.NormalAt(p.x, p.y).y) - 0.05f)
                        << g.name << " bank at " << r << " m, " << a << "; was " << natural.NormalAt(p.x, p.y).y;
                }
            }
        }
        // Props sit 5 cm deep in the ground, measured on the reshaped heights; one left at its
        // natural height would float or be buried.
        for (const PropPlacement& p : g.props) ASSERT_NEAR(p.position.y, g.HeightAt(p.position.x, p.position.z) - 0.05f, 1e-3f) << g.name;
    }
}

TEST_F(Map, BuildIsDeterministic) {
    const std::vector<glm::vec3> stands = StandsOf(3);
    Scene& a = NewScene("A");
    Scene& b = NewScene("B");
    // The two maps are built one after the other in the same process, from separately generated
    // descriptions. Random state carried over from the first build would show as a difference.
    MapScene::BuildGround(a, nullptr, GroundModels::Build(3), stands, false);
    MapScene::BuildGround(b, nullptr, GroundModels::Build(3), stands, false);
    EXPECT_EQ(Digest(a), Digest(b));
    // Two empty scenes would have equal digests too.
    EXPECT_GT(a.objectCount(), 100u);
}

}  // namespace
}  // namespace qm
