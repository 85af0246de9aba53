// Content generation costs: a herd from one model, a whole map, its navigation mesh and the
// icons. Everything generated at start-up and map load together stays well under 30 s.

#include <benchmark/benchmark.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/nav/Navigation.h>
#include <game/models/AnimalModels.h>
#include <game/models/GroundModels.h>
#include <game/models/IconLibrary.h>
#include <game/models/ModelFactory.h>
#include <game/scenes/MapScene.h>

using namespace qm;

namespace {

// The deer's description is built once, untimed. Each pass then pays for a fresh engine, thirty
// instances with their animators, and the engine's destruction as the scope closes.
void BM_Herd30(benchmark::State& state) {
    const ModelDesc deer = AnimalModels::Build(AnimalKind::Deer);
    for (auto _ : state) {
        Engine engine;
        for (int i = 0; i < 30; ++i) ModelFactory::AddAnimator(*ModelFactory::Instantiate(deer, nullptr), deer);
    }
}
BENCHMARK(BM_Herd30)->Unit(benchmark::kMillisecond);

// The argument, 0 to 3, picks the ground. Its description is made before the loop, so
// BM_GroundData carries that cost and this case carries only the engine, the scene and the
// ground's objects.
void BM_MapBuild(benchmark::State& state) {
    const GroundDesc g = GroundModels::Build(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine engine;
        // LoadScene looks the scene up by this name, so it is registered first. The empty builder
        // adds no objects of its own to the timing.
        engine.scenes().Register("Map", [](Scene&) {});
        Scene& s = *engine.scenes().LoadScene("Map");
        MapScene::BuildGround(s, nullptr, g, {}, false);
    }
}
BENCHMARK(BM_MapBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_GroundData(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GroundModels::Build(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GroundData)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The ground description is reused by all passes, but each gets its own engine, whose creation and
// destruction are timed along with the mesh.
void BM_NavigationUncached(benchmark::State& state) {
    const GroundDesc g = GroundModels::Build(static_cast<int>(state.range(0)));
    MapScene::SetCacheFolder({});
    for (auto _ : state) {
        Engine engine;
        benchmark::DoNotOptimize(MapScene::BuildNavigation(g));
    }
}
BENCHMARK(BM_NavigationUncached)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_AllIcons(benchmark::State& state) {
    IconLibrary::SetCacheFolder({});
    for (auto _ : state) {
        // Without the clear, icons left by the previous pass could make the next Prepare nearly
        // free. The clearing is timed too.
        IconLibrary::Clear();
        IconLibrary::Prepare();
    }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
