// Physics rays, navigation builds and agent walking on a hunting-ground-sized map:
// a 256 m x 256 m terrain at 1 m cells with 30 animal-like bodies of five colliders each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/nav/Navigation.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/HeightfieldCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/SphereCollider.h>

using namespace qm;

namespace {

// One more sample than cells: 257 points in a row enclose 256 cells of 1 m, which must agree with
// kSize.
constexpr int kSamples = 257; // 256 m at 1 m
constexpr float kSize = 256.f;

// Two overlapping waves, of 3 m and 1.5 m, keep the height within 4.5 m of zero. Terrain samples
// this function and everything else is placed with it, so objects sit on the ground without a
// query; between samples the collider can differ slightly from it.
float Height(float x, float z) {
    return 3.f * std::sin(x / 20.f) * std::cos(z / 25.f) + 1.5f * std::sin(x / 7.f + z / 11.f);
}

HeightfieldCollider* Terrain() {
    std::vector<float> h(kSamples * kSamples);
    // Row by row along x: sample (x, z) is at z * 257 + x, so (2, 1) is number 259.
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) h[static_cast<std::size_t>(z * kSamples + x)] = Height(float(x), float(z));
    auto* hf = GameObject::Create("Terrain")->AddComponent<HeightfieldCollider>();
    hf->SetHeights(kSamples, kSamples, std::move(h), {1.f, 1.f});
    return hf;
}

// Places thirty bodies at least 20 m from the map's edge. Positions come from the caller's
// generator, so a fixed seed repeats the same herd, and the draws made here shift whatever the
// caller draws next.
void Animals(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(20.f, kSize - 20.f);
    for (int i = 0; i < 30; ++i) {
        GameObject* root = GameObject::Create("Animal");
        float x = pos(rng), z = pos(rng);
        root->transform().SetPosition({x, Height(x, z), z});
        // Steps of 37 degrees spread the headings without using the generator: animal 9 faces 333
        // degrees, animal 10 faces 370 % 360 = 10.
        root->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
        auto part = [&](const char* n, glm::vec3 at) {
            GameObject* p = GameObject::Create(n, &root->transform());
            p->transform().SetLocalPosition(at);
            // BM_RaycastAnimalsOnly selects these parts with the mask 1u << 8, so the two numbers
            // must change together.
            p->SetLayer(8);
            return p;
        };
        part("Body", {0, 1.1f, 0})->AddComponent<BoxCollider>(glm::vec3(0.8f, 0.8f, 1.8f));
        part("Head", {0, 1.7f, 1.1f})->AddComponent<SphereCollider>(0.25f);
        part("Neck", {0, 1.4f, 0.8f})->AddComponent<CapsuleCollider>(0.15f, 0.8f, 2);
        part("LegF", {0, 0.45f, 0.6f})->AddComponent<CapsuleCollider>(0.1f, 0.9f, 1);
        part("LegB", {0, 0.45f, -0.6f})->AddComponent<CapsuleCollider>(0.1f, 0.9f, 1);
    }
}

// Terrain triangles plus twenty boxes for the mesh to work around. The boxes exist only in this
// geometry, not as colliders, so physics rays never meet them.
NavMeshGeometry Geometry(HeightfieldCollider* hf) {
    NavMeshGeometry g;
    hf->WorldTriangles(g.vertices, g.indices);
    // A few rocks.
    for (int i = 0; i < 20; ++i) {
        // Fixed positions keep the input the same from run to run, which the cached load relies
        // on. x goes from 12 to 221 in steps of 11; z wraps, so rock 3 is at 30 + 159 = 189 and
        // rock 4 at 30 + 212 % 190 = 52.
        float x = 12.f + 11.f * float(i), z = 30.f + float((i * 53) % 190);
        g.AppendBox({x, Height(x, z), z}, {3, 4, 3});
    }
    return g;
}

// The world shared by most cases here; within this namespace the name hides qm::Scene. The engine
// is declared first so that it exists before the constructor creates objects and is destroyed
// after the other members. The generator, seeded with 7, has already placed the herd when a case
// goes on drawing from it.
struct Scene {
    Engine engine;
    std::mt19937 rng{7};
    HeightfieldCollider* terrain;
    Scene() {
        Log::SetConsole(false);
        terrain = Terrain();
        Animals(rng);
    }
};

// Rays start 1.7 m above the ground and point mostly a little downwards, against all layers, so
// both terrain and animals can stop them. They are drawn beforehand to keep random numbers out of
// the timing.
void BM_Raycast150m(benchmark::State& state) {
    Scene s;
    std::uniform_real_distribution<float> pos(10.f, kSize - 10.f), ang(0.f, 6.2831853f), pitch(-0.15f, 0.02f);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 4096; ++i) {
        float x = pos(s.rng), z = pos(s.rng), a = ang(s.rng);
        rays.push_back({{x, Height(x, z) + 1.7f, z}, {std::sin(a), pitch(s.rng), std::cos(a)}});
    }
    // Otherwise the first timed ray would pay for that set-up.
    Physics::Raycast({1, 50, 1}, {0, -1, 0}); // brings the world up
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // 4096 is a power of two, so the mask wraps the index without a division: pass 4096 uses
        // ray 0 again. Changing the number of rays means changing the mask.
        auto& r = rays[i++ & 4095];
        hits += Physics::Raycast(r.first, r.second, hit, 150.f, Physics::AllLayers);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // The share of rays that hit something, from 0 to 1. Summing the hits also keeps the results
    // in use.
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast150m);

// Level rays 1.2 m above the ground, limited to layer 8, so the terrain never blocks one and only
// the animals' parts are tested for a hit.
void BM_RaycastAnimalsOnly(benchmark::State& state) {
    Scene s;
    std::uniform_real_distribution<float> pos(10.f, kSize - 10.f), ang(0.f, 6.2831853f);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 4096; ++i) {
        float x = pos(s.rng), z = pos(s.rng), a = ang(s.rng);
        rays.push_back({{x, Height(x, z) + 1.2f, z}, {std::sin(a), 0.f, std::cos(a)}});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        auto& r = rays[i++ & 4095];
        benchmark::DoNotOptimize(Physics::Raycast(r.first, r.second, hit, 150.f, 1u << 8));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAnimalsOnly);

// Short rays straight down from 0.25 m above the surface. The mask 1u is layer 0 alone, which
// leaves out the animals' parts on layer 8.
void BM_GroundProbe2m(benchmark::State& state) {
    Scene s;
    std::uniform_real_distribution<float> pos(10.f, kSize - 10.f);
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 4096; ++i) {
        float x = pos(s.rng), z = pos(s.rng);
        origins.push_back({x, Height(x, z) + 0.25f, z});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(origins[i++ & 4095], {0, -1, 0}, hit, 2.f, 1u));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GroundProbe2m);

// One frame's worth of herd movement followed by a ray: the colliders that moved are
// brought up to date by the first query.
void BM_HerdMovesThenRay(benchmark::State& state) {
    Scene s;
    auto roots = GameObject::FindGameObjectsWithTag("Untagged");
    std::vector<Transform*> herd;
    for (GameObject* o : roots) {
        // The name picks the thirty roots out of everything else with that tag. Moving a root
        // carries its five child colliders along.
        if (o->name() == "Animal") herd.push_back(&o->transform());
    }
    float t = 0.f;
    for (auto _ : state) {
        t += 0.016f;
        // The sine makes the herd sway instead of drifting off the map in a long run: the steps
        // add up to at most about 0.02 / 0.016 * 2 = 2.5 m from the start, then back again.
        for (Transform* a : herd) a->Translate({0, 0, 0.02f * std::sin(t)});
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({128, 10, 0}, {0, -0.05f, 1}, hit, 150.f));
    }
    state.counters["moved_bodies"] = double(herd.size());
}
BENCHMARK(BM_HerdMovesThenRay)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
    Scene s;
    NavMeshGeometry g = Geometry(s.terrain);
    int polys = 0;
    for (auto _ : state) {
        // A new mesh each pass, so no pass starts from an earlier result; its destruction is timed
        // too.
        NavMesh mesh;
        if (!mesh.Build(g, NavMeshBuildSettings{})) state.SkipWithError("build failed");
        polys = mesh.polygonCount();
    }
    state.counters["triangles"] = double(g.triangleCount());
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavMeshCachedLoad(benchmark::State& state) {
    Scene s;
    NavMeshGeometry g = Geometry(s.terrain);
    std::string dir = std::filesystem::temp_directory_path().string() + "/qm-bench-nav";
    // Starting from an empty folder means the warming build below has to fill it, rather than an
    // earlier run having done so.
    std::filesystem::remove_all(dir);
    {
        NavMesh warm;
        warm.Build(g, NavMeshBuildSettings{}, dir);
    }
    for (auto _ : state) {
        NavMesh mesh;
        mesh.Build(g, NavMeshBuildSettings{}, dir); // hashing the geometry is part of the load
        // A miss would build the mesh afresh and pass off the build time as the load time, so it
        // fails the case.
        if (!mesh.loadedFromCache()) state.SkipWithError("not cached");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavMeshCachedLoad)->Unit(benchmark::kMillisecond);

// Uses a bare engine and terrain instead of Scene, so there is no herd. The mesh is built into the
// shared Navigation, the one whose Update moves the agents.
void BM_Agents50Frame(benchmark::State& state) {
    Engine engine;
    Log::SetConsole(false);
    auto* hf = Terrain();
    NavMeshGeometry g = Geometry(hf);
    Navigation& nav = Navigation::Get();
    nav.navMesh().Build(g, NavMeshBuildSettings{});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(15.f, kSize - 15.f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        float x = pos(rng), z = pos(rng);
        GameObject* o = GameObject::Create("Walker");
        o->transform().SetPosition({x, Height(x, z), z});
        auto* a = o->AddComponent<NavMeshAgent>();
        a->SetSpeed(3.5f);
        a->SetStoppingDistance(0.3f);
        agents.push_back(a);
    }
    // Gives an agent a new random goal on the ground. Called again on arrival, it keeps the agents
    // walking, so the load does not fall away as the run goes on.
    auto retarget = [&](NavMeshAgent* a) {
        float x = pos(rng), z = pos(rng);
        a->SetDestination({x, Height(x, z), z});
    };
    for (auto* a : agents) retarget(a);
    int arrivals = 0;
    for (auto _ : state) {
        nav.Update(); // one frame of walking for every agent
        // The rest of the engine's frame and the choosing of new goals stay outside the
        // measurement.
        state.PauseTiming();
        engine.Frame(1.0 / 60);
        for (auto* a : agents) {
            // The same 0.3 m as the stopping distance set above; keep the two in step, since this
            // test decides when an agent counts as arrived.
            if (a->remainingDistance() < 0.3f) {
                ++arrivals;
                retarget(a);
            }
        }
        state.ResumeTiming();
    }
    state.counters["arrivals"] = arrivals; // agents do reach their goals
}
BENCHMARK(BM_Agents50Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
