/*
 * Checks building, caching and querying the navigation mesh, and the agents that walk on it. The
 * fixture builds the mesh of a small map through Navigation and writes it to a cache directory
 * that is wiped before and after each test. The cache tests build further meshes from the same
 * geometry, spoil the stored bytes and check that a bad file leads to a rebuild. The agent tests
 * place an object on the slope, give it a destination and run engine frames until it rests. Cache
 * files are written in the background, so a test waits for the write before it reads them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <glm/geometric.hpp>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/nav/Navigation.h>

using namespace qm;

namespace {

// Ground rising gently along +x (y = 0.1 x) from -20 to 20, a block in the middle, and a
// separate platform far off that no path reaches.
NavMeshGeometry Map() {
    NavMeshGeometry g;
    std::vector<glm::vec3> v;
    std::vector<int> t;
    // 21 points a side at a spacing of 2 span the 40 units from -20 to 20, and make 20 by 20
    // squares of two triangles each.
    const int n = 21;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) v.push_back({-20.f + 2.f * x, 0.1f * (-20.f + 2.f * x), -20.f + 2.f * z});
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // Corners of one square: a, then b in the next row, c in the next column and d across.
            // For x = 0 and z = 0 they are 0, 21, 1 and 22.
            int a = z * n + x, b = a + n, c = a + 1, d = b + 1;
            // The order of the corners makes both normals point up; turned round, the ground would
            // face down and not count as walkable.
            t.insert(t.end(), {a, b, c, c, b, d});
        }
    g.Append(v, t);
    g.AppendBox({0, 1, 0}, {6, 10, 6}); // too tall to have its top reached
    g.Append({{60, 0, 0}, {60, 0, 10}, {70, 0, 0}, {70, 0, 10}}, {0, 1, 2, 2, 1, 3});
    return g;
}

// The same slope as in Map(); the two must change together.
float GroundY(const glm::vec3& p) { return 0.1f * p.x; }

struct Nav : ::testing::Test {
    Engine engine;
    std::string cache = std::string(QM_BINARY_DIR) + "/test-nav-cache";
    // The engine is declared first and is therefore constructed before Navigation is asked for its
    // mesh.
    NavMesh& mesh = Navigation::Get().navMesh();

    Nav() {
        // Files left by an earlier run would turn the first build into a cache hit.
        std::filesystem::remove_all(cache);
        EXPECT_TRUE(mesh.Build(Map(), NavMeshBuildSettings{}, cache));
        // The tests list and read the cache directory right away, so the file has to be complete.
        mesh.WaitForCacheWrite();
    }
    ~Nav() override { std::filesystem::remove_all(cache); }

    NavMeshAgent* Agent(glm::vec3 at) {
        GameObject* o = GameObject::Create("Deer");
        // Set before the component is added, because the agent looks for the mesh at the place
        // where it wakes.
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }

    // Runs until the agent rests (or time is up); returns seconds taken.
    float Walk(NavMeshAgent* a, float limit = 30.f) {
        float t = 0.f;
        for (; t < limit; t += 1.f / 30) {
            engine.Frame(1.0 / 30);
            // The agent starts with no speed, so rest counts only after half a second; otherwise
            // the walk would end in its first frame.
            if (t > 0.5f && glm::length(a->velocity()) < 1e-3f) break;
        }
        return t;
    }
};

} // namespace

TEST_F(Nav, BuildIsCachedByGeometryAndSettings) {
    EXPECT_FALSE(mesh.loadedFromCache());
    EXPECT_GT(mesh.polygonCount(), 0);
    int files = 0;
    // Adds 1 for each file with the right extension, so other files do not count.
    for (auto& e : std::filesystem::directory_iterator(cache)) files += e.path().extension() == ".bin";
    EXPECT_EQ(files, 1);
    int polys = mesh.polygonCount();

    NavMesh again;
    ASSERT_TRUE(again.Build(Map(), NavMeshBuildSettings{}, cache));
    // A second mesh with equal input comes from the file and has as many polygons as the one that
    // was built.
    EXPECT_TRUE(again.loadedFromCache());
    EXPECT_EQ(again.polygonCount(), polys);

    NavMeshBuildSettings wider;
    // The settings are part of the key: another radius must not pick up the mesh made for the
    // default one.
    wider.agentRadius = 1.f;
    NavMesh other;
    ASSERT_TRUE(other.Build(Map(), wider, cache));
    EXPECT_FALSE(other.loadedFromCache());
    other.WaitForCacheWrite();

    auto moved = Map();
    // One vertex moved by half a unit is enough to change the key.
    moved.vertices.back().y += 0.5f;
    EXPECT_NE(NavMesh::CacheKey(moved, NavMeshBuildSettings{}), NavMesh::CacheKey(Map(), NavMeshBuildSettings{}));

    // A damaged cache file is set aside: the mesh is rebuilt and the file rewritten.
    std::string path;
    for (auto& e : std::filesystem::directory_iterator(cache)) path = e.path().string();
    for (auto& e : std::filesystem::directory_iterator(cache)) {
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        // Lands behind the 32 bytes of head, so the head stays readable and only the checksum over
        // the data fails. Both files in the directory are spoilt, the one for the wider radius
        // too.
        f.seekp(40);
        f.write("garbage!", 8);
    }
    // Starts to record before the build, so that the complaint about the file is caught.
    LogCapture log;
    NavMesh fresh;
    ASSERT_TRUE(fresh.Build(Map(), NavMeshBuildSettings{}, cache));
    EXPECT_FALSE(fresh.loadedFromCache());
    EXPECT_TRUE(log.Contains("damaged"));
    // Without the wait the next build could come before the damaged file has been replaced.
    fresh.WaitForCacheWrite();
    NavMesh reloaded;
    ASSERT_TRUE(reloaded.Build(Map(), NavMeshBuildSettings{}, cache));
    EXPECT_TRUE(reloaded.loadedFromCache());

    NavMesh empty;
    EXPECT_FALSE(empty.Build(NavMeshGeometry{}, NavMeshBuildSettings{}));
    NavMeshGeometry bad;
    bad.vertices = {{0, 0, 0}};
    // Names vertices 1 and 2 where only vertex 0 exists.
    bad.indices = {0, 1, 2};
    EXPECT_FALSE(empty.Build(bad, NavMeshBuildSettings{}));
    // Neither failed build leaves a half-made mesh behind.
    EXPECT_FALSE(empty.isValid());
}

// A cache file whose checksum is right but whose numbers are not: every count and index
// Detour would trust is checked, and the mesh is rebuilt instead of crashing.
TEST_F(Nav, ACachedMeshWithBadCountsIsRebuiltNeverTrusted) {
    std::string file;
    // The directory holds just the file that the fixture wrote, so the loop ends with that one.
    for (auto& e : std::filesystem::directory_iterator(cache)) file = e.path().string();
    std::vector<unsigned char> original;
    {
        std::ifstream in(file, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr std::size_t kHead = 32; // magic, format, key, size, checksum
    // The header is copied out of the data below, so the data must be long enough for it.
    ASSERT_GT(original.size(), kHead + sizeof(dtMeshHeader));
    const std::vector<unsigned char> payload(original.begin() + kHead, original.end());
    dtMeshHeader h;
    std::memcpy(&h, payload.data(), sizeof h);
    // The sections follow one another in the order Detour lays out a tile, each rounded up to 4
    // bytes. Each offset is the one before plus the size of that section, computed from the intact
    // header, so the cases can aim at single fields.
    const std::size_t verts = dtAlign4(sizeof(dtMeshHeader));
    // A vertex takes 12 bytes, three floats.
    const std::size_t polys = verts + dtAlign4(12 * h.vertCount);
    const std::size_t links = polys + dtAlign4(sizeof(dtPoly) * h.polyCount);
    const std::size_t details = links + dtAlign4(sizeof(dtLink) * h.maxLinkCount);
    const std::size_t detailTris = details + dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(12 * h.detailVertCount);
    // A detail triangle takes 4 bytes: three corner numbers and one byte of edge flags.
    const std::size_t bv = detailTris + dtAlign4(4 * h.detailTriCount);
    // The tree cases write into the first node, so there has to be one.
    ASSERT_GT(h.bvNodeCount, 0);

    // Writes as many bytes as the type of v has, which is why the cases cast their values to the
    // width of the field.
    auto put = [](std::vector<unsigned char>& b, std::size_t at, auto v) { std::memcpy(b.data() + at, &v, sizeof v); };
    auto field = [](auto member) { return std::size_t(member); };
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> spoil;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases = {
        {"one polygon more than the data holds", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, polyCount)), h.polyCount + 1); }},
        {"a negative vertex count", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, vertCount)), -7); }},
        {"no links at all", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, maxLinkCount)), 0); }},
        {"a polygon with 200 corners", [&](auto& b) { put(b, polys + offsetof(dtPoly, vertCount), (unsigned char)200); }},
        {"a corner past the vertices", [&](auto& b) { put(b, polys + offsetof(dtPoly, verts), (unsigned short)65000); }},
        {"a neighbour past the polygons",
         [&](auto& b) { put(b, polys + sizeof(dtPoly) + offsetof(dtPoly, neis), (unsigned short)(h.polyCount + 9)); }},
        {"a detail mesh past its triangles", [&](auto& b) { put(b, details + offsetof(dtPolyDetail, triBase), 1u << 30); }},
        {"a detail triangle naming corner 250", [&](auto& b) { put(b, detailTris, (unsigned char)250); }},
        {"a polygon without boundary edges", [&](auto& b) {
             // found by the cache fuzzer: Detour reads a null edge for a spot beside it
             dtPolyDetail d;
             std::memcpy(&d, b.data() + details, sizeof d);
             // Clears the edge flags of each detail triangle of the first polygon, so that none of
             // its edges counts as a boundary.
             for (int t = 0; t < d.triCount; ++t) b[detailTris + (d.triBase + t) * 4 + 3] = 0;
         }},
        {"a tree leaf past the polygons", [&](auto& b) { put(b, bv + offsetof(dtBVNode, i), h.polyCount + 3); }},
        {"a tree skip to the far end", [&](auto& b) { put(b, bv + offsetof(dtBVNode, i), INT_MIN); }},
        {"bounds that are no number", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, bmin)), nan); }},
        {"a quantization that overflows", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, bvQuantFactor)), 1e9f); }},
        {"a vertex at infinity", [&](auto& b) { put(b, verts + 4, INFINITY); }},
        {"a tile off the grid", [&](auto& b) { put(b, field(offsetof(dtMeshHeader, x)), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the intact data, so that one fault at a time is tested.
        std::vector<unsigned char> bad = payload;
        c.spoil(bad);
        // Loading the data directly must fail as well, without the checksum or the cache around
        // it.
        EXPECT_FALSE(NavMesh().Load(bad));
        // Stored with a checksum that matches, as a disk or a hand would leave it.
        std::uint64_t sum = 1469598103934665603ull;
        // Has to follow the cache's own checksum: for each byte an xor and then a multiplication,
        // wrapping at 64 bits. With any other sum the file would be refused as damaged and the
        // checks on the fields would not be reached.
        for (unsigned char byte : bad) sum = (sum ^ byte) * 1099511628211ull;
        std::vector<unsigned char> stored(original.begin(), original.begin() + kHead);
        // The checksum is the last 8 of the 32 bytes of head. The key and the size stay as they
        // were, since the spoilt data has the same length.
        std::memcpy(stored.data() + 24, &sum, sizeof sum);
        stored.insert(stored.end(), bad.begin(), bad.end());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before Build opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(stored.data()),
                                                                       std::streamsize(stored.size()));
        LogCapture log;
        NavMesh m;
        ASSERT_TRUE(m.Build(Map(), NavMeshBuildSettings{}, cache));
        EXPECT_FALSE(m.loadedFromCache());
        EXPECT_TRUE(log.Contains("was refused")) << "the fault is named";
        std::vector<glm::vec3> corners;
        // Asks the rebuilt mesh for a path from corner to corner, to show that it can be used and
        // not just that Build returned true.
        EXPECT_EQ(m.CalculatePathOn({-15, -1.5f, -15}, {15, 1.5f, 15}, corners), NavMeshPathStatus::PathComplete);
        // The next mesh reads the same file, so the new version must be on disk first.
        m.WaitForCacheWrite();
        NavMesh next; // the rebuilt file is sound again
        ASSERT_TRUE(next.Build(Map(), NavMeshBuildSettings{}, cache));
        EXPECT_TRUE(next.loadedFromCache());
    }
    // The counter-check: the cases above fail because of their damage, not because Load refuses
    // data passed in this way.
    EXPECT_TRUE(NavMesh().Load(payload)) << "the untouched data passes";
    EXPECT_FALSE(NavMesh().Load({}));
}

TEST_F(Nav, SamplePositionFindsTheNearestMeshPoint) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({10, 3, 10}, hit, 5.f));
    EXPECT_NEAR(hit.position.x, 10.f, 0.01f);
    // The ground at x = 10 is at height 1, so the point is found about 2 below the one asked for.
    // The mesh only approximates the slope, hence the wider tolerance.
    EXPECT_NEAR(hit.position.y, GroundY(hit.position), 0.25f);
    // Beyond the edge: the nearest walkable point is inside the border, kept a radius clear.
    ASSERT_TRUE(NavMesh::SamplePosition({23, 2, 0}, hit, 5.f));
    EXPECT_NEAR(hit.position.x, 19.5f, 0.35f);
    // The distance is measured in space from the point asked for, height included.
    EXPECT_NEAR(hit.distance, glm::length(hit.position - glm::vec3(23, 2, 0)), 1e-4f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 50, 0}, hit, 5.f));
    // The same hit was filled by the calls before, so a failed search must also clear its flag.
    EXPECT_FALSE(hit.hit);
}

TEST_F(Nav, AgentWalksAroundTheBlockAndStopsWithinItsStoppingDistance) {
    for (float stop : {0.f, 0.3f, 2.f}) {
        auto* a = Agent({-10, GroundY({-10, 0, 0}), 0});
        ASSERT_TRUE(a->isOnNavMesh());
        a->SetStoppingDistance(stop);
        // The start and the goal lie on opposite sides of the block.
        glm::vec3 goal(10, GroundY({10, 0, 0}), 0.5f);
        ASSERT_TRUE(a->SetDestination(goal));
        EXPECT_TRUE(a->hasPath());
        EXPECT_FALSE(a->pathPending());
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_GT(a->remainingDistance(), 20.f); // around the block, not through it
        float seconds = Walk(a);
        // Walk gives up only after 30 s, so an agent that is stuck fails here.
        EXPECT_LT(seconds, 20.f) << stop;
        // A stopping distance of 0 cannot be met exactly, so 0.05 is allowed for it.
        EXPECT_LT(a->remainingDistance(), std::max(stop, 0.05f)) << stop;
        EXPECT_LT(glm::length(a->velocity()), 1e-3f);
        glm::vec3 p = a->transform().position();
        EXPECT_NEAR(p.y, GroundY(p), 0.3f); // feet on the slope
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
        // Arriving does not drop the path; only a reset or a similar call does.
        EXPECT_TRUE(a->hasPath());
        GameObject::Destroy(&a->gameObject());
        // A frame of no length carries out the deferred destroy without moving time on, so the
        // next agent does not meet this one.
        engine.Frame(0.0);
    }
}

TEST_F(Nav, OffMeshDestinationIsPartialNeverComplete) {
    struct Case { const char* name; glm::vec3 target; };
    const Case cases[] = {
        {"inside the block", {0, 1, 0}},
        {"beyond the edge", {35, 3.5f, 0}},
        {"on an unreachable platform", {65, 0, 5}},
        {"high above", {10, 30, 10}},
    };
    for (const Case& c : cases) {
        auto* a = Agent({-10, GroundY({-10, 0, 0}), -10});
        // The call succeeds even though the target cannot be reached; only the path status tells
        // the difference.
        ASSERT_TRUE(a->SetDestination(c.target)) << c.name;
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial) << c.name;
        Walk(a);
        // Asked again after the walk, since coming to rest at the nearest point must not turn the
        // path into a complete one.
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial) << c.name;
        EXPECT_GT(glm::length(a->transform().position() - c.target), 0.5f) << c.name;
        std::vector<glm::vec3> corners;
        EXPECT_EQ(NavMesh::CalculatePath({-10, -1, -10}, c.target, corners), NavMeshPathStatus::PathPartial) << c.name;
        GameObject::Destroy(&a->gameObject());
        engine.Frame(0.0);
    }
    std::vector<glm::vec3> corners;
    // The counter-check from the same start: a goal on the ground gives a complete path.
    EXPECT_EQ(NavMesh::CalculatePath({-10, -1, -10}, {10, 1, 10}, corners), NavMeshPathStatus::PathComplete);
    // A path holds at least its start and its end.
    EXPECT_GE(corners.size(), 2u);
}

TEST_F(Nav, AgentPlacedBeforeTheMapLoadsJoinsTheMeshWhenItIsBuilt) {
    mesh.Clear();
    LogCapture log;
    auto* a = Agent({5, 0.5f, 10});
    EXPECT_FALSE(a->isOnNavMesh());
    // Without a mesh a destination is refused, not kept for later.
    EXPECT_FALSE(a->SetDestination({10, 1, 10}));
    ASSERT_TRUE(mesh.Build(Map(), NavMeshBuildSettings{}, cache));
    // The fixture has already stored this mesh, so the build comes from the file; agents must be
    // told about a loaded mesh as well as a fresh one.
    EXPECT_TRUE(mesh.loadedFromCache());
    EXPECT_TRUE(a->isOnNavMesh()); // at once, before the next frame
    EXPECT_TRUE(a->SetDestination({10, 1, 10}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(Nav, StopResetWarpAndDisable) {
    auto* a = Agent({-10, -1, -10});
    ASSERT_TRUE(a->SetDestination({10, 1, -10}));
    engine.Run(1.0);
    a->SetIsStopped(true);
    engine.Run(1.0); // brakes
    // Taken after a second of braking, because a stopped agent slows down and does not halt on the
    // spot.
    glm::vec3 held = a->transform().position();
    engine.Run(1.0);
    EXPECT_NEAR(glm::length(a->transform().position() - held), 0.f, 1e-4f);
    // Stopping only pauses: the path is kept, and clearing the flag lets the agent walk on without
    // a new destination.
    EXPECT_TRUE(a->hasPath());
    a->SetIsStopped(false);
    engine.Run(0.5);
    EXPECT_GT(glm::length(a->transform().position() - held), 0.5f);
    // Turning the object by hand keeps the path; moving it plans again from the new place.
    a->transform().SetEulerAngles({0, 200, 0});
    engine.Frame(1.0 / 30);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    a->transform().SetPosition({-15, -1.5f, -15});
    engine.Frame(1.0 / 30);
    // The path from the first place was about 20 long, while the way from the new place to (10, 1,
    // -10) is over 25. More than 24 therefore proves that it was planned again.
    EXPECT_GT(a->remainingDistance(), 24.f);
    EXPECT_TRUE(a->hasPath());
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.f);
    // No path at all is a state of its own, apart from partial and complete.
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);

    EXPECT_TRUE(a->Warp({15, 0, 15}));
    EXPECT_NEAR(a->transform().position().x, 15.f, 0.01f);
    // The height asked for was 0, but the ground at x = 15 is at 1.5: Warp puts the agent on the
    // mesh.
    EXPECT_NEAR(a->transform().position().y, 1.5f, 0.3f);
    EXPECT_FALSE(a->Warp({15, 40, 15}));
    // A failed warp also takes the agent off the mesh, so it accepts no destination until a later
    // warp succeeds.
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 10}));

    ASSERT_TRUE(a->Warp({-15, -1.5f, 15}));
    ASSERT_TRUE(a->SetDestination({15, 1.5f, 15}));
    // Disabled with a fresh path, so there is something to drop and somewhere to go.
    a->SetEnabled(false);
    glm::vec3 p = a->transform().position();
    engine.Run(1.0);
    // Compared exactly, without a tolerance: a disabled agent must not touch the position at all.
    EXPECT_EQ(a->transform().position(), p);
    EXPECT_FALSE(a->hasPath());
}
