// Screens from layout files: reading the mission HUD's layout with the theme, and building it
// into a scene. Both run once per mission load, a small part of the mission's boot
// (BM_BootToGamePhase in bench_play, goal under 2 s).

#include <benchmark/benchmark.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/UILayout.h>
#include <game/data/Resources.h>
#include <game/scenes/ScreenLayouts.h>

using namespace qm;

namespace {

void BM_ReadHudLayout(benchmark::State& state) {
    Resources::SetRoot(QM_SOURCE_DIR "/content");
    for (auto _ : state) {
        std::string error;
        auto layout = ScreenLayouts::Load("hud", error);
        if (!layout) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_ReadHudLayout)->Unit(benchmark::kMicrosecond);

void BM_BuildHudCanvas(benchmark::State& state) {
    Resources::SetRoot(QM_SOURCE_DIR "/content");
    std::string error;
    auto layout = ScreenLayouts::Load("hud", error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    engine.scenes().Register("Hud", [](Scene&) {});
    Scene& scene = *engine.scenes().LoadScene("Hud");
    for (auto _ : state) {
        UIView view = layout->BuildCanvas(scene);
        state.PauseTiming();
        GameObject::Destroy(view.rootObject());
        engine.RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildHudCanvas)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
