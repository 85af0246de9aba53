// A mission's animals: a frame with 30, 60 and 120 species-model animals walking their routes
// on the navigation mesh and probing the ground (goals: 30 under 1 ms, 120 under 2 ms), and one
// shot resolved by the ray-cast firer against 30 of them (goal under 50 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <engine/anim/Animator.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/nav/Navigation.h>
#include <engine/physics/BoxCollider.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <game/scenes/AnimalPrefabs.h>
#include <game/animals/Animal.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>
#include <game/player/raycastfire.h>

using namespace qm;

namespace {

constexpr int kAnimals = 30;

// The world both benchmarks run in, built outside the timed loops. The engine is the first member,
// so it exists before the constructor body creates objects and is destroyed after the destructor
// body has run.
struct Herd {
    Engine engine;
    GameController* gc = nullptr;
    std::vector<Animal*> animals;
    raycastfire* firer = nullptr;

    explicit Herd(int count = kAnimals) {
        // An empty memory store keeps the player's saved profile out of the measurement.
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        gc->enemies = 1000; // no shot is decisive
        NavMeshGeometry g;
        // Two triangles form a 200 m square at height 0, both wound to face up.
        g.Append({{-100, 0, -100}, {-100, 0, 100}, {100, 0, -100}, {100, 0, 100}}, {0, 1, 2, 2, 1, 3});
        for (int i = 0; i < 12; ++i) g.AppendBox({-60.f + 11.f * i, 1, 15.f}, {2, 3, 2});
        Navigation::Get().navMesh().Build(g, NavMeshBuildSettings{});
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 m thick, so its centre at -0.5 puts the top at height 0, level with the
        // navigation mesh.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(glm::vec3(200, 1, 200));

        Scene& scene = *gc->gameObject().scene();
        // The integer division picks the row: animal 64 is column 4 of row 2, so x = -50 and z =
        // -35. With 120 animals the last row starts at z = -80, still on the mesh. The second row
        // walks from z = 10 to 45, past the boxes at z = 15.
        for (int i = 0; i < count; ++i) {
            // Rows of 30, 5 m apart, each walking 35 m ahead and back.
            const float x = -70.f + 5.f * static_cast<float>(i % 30), z = 55.f - 45.f * static_cast<float>(i / 30);
            GameObject* a = AnimalPrefabs::Build(scene, static_cast<CardType>(i % kCardTypeCount));
            a->transform().SetPosition({x, 0, z});
            auto* ai = a->GetComponent<Animal>();
            GameObject* start = GameObject::Create("Start");
            start->transform().SetPosition({x, 0, z + 35});
            GameObject* home = GameObject::Create("Home");
            home->transform().SetPosition({x, 0, z});
            ai->startTarget = start;
            ai->nextTraget = home;
            ai->IsRandomMove = true;
            ai->IsTarget = false;
            animals.push_back(ai);
        }
        GameObject* f = GameObject::Create("RayFirer");
        firer = f->AddComponent<raycastfire>();
        firer->mask = GameLayers::ShotMask;
        firer->lungsMask = GameLayers::Bit(GameLayers::Lungs);
        firer->enemyMask = GameLayers::Bit(GameLayers::Animal);
        firer->damage = 60;
        firer->inaccuracy = 0.f;
        engine.RunFrames(3);
    }
    ~Herd() { PlayerPrefs::Install(nullptr); }
};

void BM_MissionFrameAnimals(benchmark::State& state) {
    Log::SetConsole(false);
    Herd herd(static_cast<int>(state.range(0)));
    herd.engine.RunFrames(60); // everyone on the way
    // A fixed step makes each iteration advance the game by the same time, however long the frame
    // took.
    for (auto _ : state) herd.engine.Frame(1.0 / 60.0);
    int walking = 0;
    // This adds up the State values themselves, so it equals a head count only while they are 0 or
    // 1.
    for (Animal* a : herd.animals) walking += a->anim->GetInteger("State");
    state.counters["walking"] = walking;
}
BENCHMARK(BM_MissionFrameAnimals)->ArgName("animals")->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_ShotResolved(benchmark::State& state) {
    Log::SetConsole(false);
    Herd herd;
    // Animal 15 stands mid-row at x = 5, z = 55. The firer goes 40 m towards negative z, and the
    // boxes near there exist only in the navigation mesh, without colliders.
    Animal* target = herd.animals[kAnimals / 2];
    Transform* lungs = target->transform().FindDeep("Lungs");
    const glm::vec3 aim = lungs ? lungs->position() : target->transform().position() + glm::vec3(0, 1, 0);
    herd.firer->transform().SetPosition(aim + glm::vec3(0, 0.3f, -40));
    herd.firer->transform().LookAt(aim);
    const bool impacts = state.range(0) != 0;
    if (impacts) herd.firer->UseDefaultImpacts();
    int n = 0;
    for (auto _ : state) {
        // Resetting before each shot also keeps the hit visible: floats near 1e9 are 64 apart, so
        // a loss of 60 rounds to 64, while one under 32 would vanish.
        target->Value = 1e9f; // never dies
        herd.firer->fire();
        // Shots are counted only with impacts on. After every 32nd one a frame runs with the clock
        // stopped, so its cost stays out of the result.
        if (impacts && ++n % 32 == 0) {
            state.PauseTiming();
            herd.engine.Frame(1.0 / 60.0); // let the bursts go
            state.ResumeTiming();
        }
    }
    // Health was reset before the last shot, so this reports whether that shot alone did damage.
    state.counters["hit"] = target->Value < 1e9f ? 1 : 0;
}
// Argument 0 fires without impacts, 1 with the default ones.
BENCHMARK(BM_ShotResolved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
