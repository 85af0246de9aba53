// The game in a real window, as a player meets it: cold boot to the first game-phase frame, the
// frame of the busiest level (0:26) at 1280x720 through the real HUD, and the windowed peak
// memory. Needs a display: run it under scripts/with-display (Xvfb and Mesa's llvmpipe here).
// Goals: a frame within 16.7 ms at the default quality, boot within 0.7 s, peak under 200 MB.
//
// Each case opens its own window and boots the game afresh. Run the boot and the memory cases
// alone (--benchmark_filter), so that what an earlier case loaded is not counted:
//   scripts/with-display build/release/bench/bench_window --benchmark_filter=Frame
//   scripts/with-display build/release/bench/bench_window --benchmark_filter=ColdBoot
//   scripts/with-display build/release/bench/bench_window --benchmark_filter=PeakMemory/adaptive:1

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/GameScenes.h>

#include "BenchGame.h"

using namespace qm;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusyMode = 0, kBusyLevel = 26;

using bench::Folders;
using bench::PeakKb;

// The game as the binary runs it in a window: the same systems, the real frame time.
struct WindowedGame {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Clock::time_point last = Clock::now();
    int frames = 0; // run so far

    bool Open(int quality, bool adaptive) {
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        engine = std::make_unique<Engine>();
        boot = std::make_unique<GameBoot>(*engine, Folders());
        QualitySettings::SetQualityLevel(quality);
        WindowDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.vsync = false;
        window = Window::Open(desc);
        if (!window || !boot->ok()) return false;
        engine->Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        auto device = std::make_unique<gl::GLRenderDevice>(*window);
        if (!device->ok()) return false;
        renderer = std::make_unique<Renderer>(std::move(device));
        renderer->SetAdaptiveScale(adaptive);
        engine->AddSystem(renderer.get());
        last = Clock::now();
        return true;
    }
    ~WindowedGame() {
        if (renderer) engine->RemoveSystem(renderer.get());
        boot.reset();
        engine.reset();
        renderer.reset(); // GL objects before the context
        window.reset();
        PlayerPrefs::Install(nullptr);
        QualitySettings::SetQualityLevel(0);
    }
    // One frame as the game loop runs it; its length in seconds.
    double Frame() {
        WindowEvent e;
        while (window->PollEvent(e)) {
        }
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine->Frame(dt);
        window->SwapBuffers();
        ++frames;
        return std::chrono::duration<double>(Clock::now() - now).count();
    }
    GameController* Live() const { return GameObject::FindObjectOfType<GameController>(); }
    // Starts mode:level, presses the intro's play as soon as it is up and runs to the first
    // frame of the game phase; `introAt` is when the intro came up (the load done).
    bool ToGamePhase(int mode, int level) {
        if (!GameScenes::StartMission(engine->scenes(), mode, level)) return false;
        bool pressed = false;
        for (int i = 0; i < 3000; ++i) {
            Frame();
            GameController* gc = Live();
            if (!gc || !gc->startCamera) continue;
            if (gc->IsGameStart()) return true;
            if (auto* intro = dynamic_cast<StartCamera*>(gc->startCamera.get()); intro && !pressed) {
                introAt = Clock::now();
                introFrames = frames;
                intro->OnPlay();
                pressed = true;
            }
        }
        return false;
    }
    Clock::time_point introAt{};
    int introFrames = 0;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_ColdBootToGamePhase(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        const auto start = Clock::now();
        WindowedGame game;
        if (!game.Open(0, true) || !game.ToGamePhase(0, 0)) {
            state.SkipWithError("no window, or mission 0:0 did not start");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["frames"] = game.frames;
        // The load alone: until the intro's play button could be pressed; the rest is the
        // screen fade the press starts, up to its covered moment.
        state.counters["intro_ms"] = std::chrono::duration<double, std::milli>(game.introAt - start).count();
        state.counters["intro_frames"] = game.introFrames;
    }
}
// The navigation mesh and the icons come from the profile's caches after the first run, as on
// a phone; what the process builds in memory (fonts, sprites, sounds) is built here.
BENCHMARK(BM_ColdBootToGamePhase)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Arguments: the quality level, and whether the adaptive scale may lower the 3D view (0 pins
// it to the quality's own scale).
void BM_WindowedFrameBusiestLevel(benchmark::State& state) {
    Log::SetConsole(false);
    WindowedGame game;
    if (!game.Open(static_cast<int>(state.range(0)), state.range(1) != 0) || !game.ToGamePhase(kBusyMode, kBusyLevel)) {
        state.SkipWithError("no window, or the busiest level did not start");
        return;
    }
    for (int i = 0; i < 120; ++i) game.Frame(); // the rifle up, the animals walking, the scale settled
    std::vector<double> frames;
    for (auto _ : state) {
        const double s = game.Frame();
        frames.push_back(s);
        state.SetIterationTime(s);
    }
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1000.0;
    state.counters["p90_ms"] = Percentile(frames, 0.9) * 1000.0;
    state.counters["scale"] = game.renderer->stats().resolutionScale;
    int draws = 0;
    double triangles = 0;
    for (const auto& c : game.renderer->stats().cameras) {
        draws += c.batches;
        triangles += static_cast<double>(c.triangles);
    }
    state.counters["batches"] = draws;
    state.counters["triangles"] = triangles;
    state.counters["shadow_casters"] = game.renderer->stats().shadowCasters;
    state.counters["shadow_triangles"] = static_cast<double>(game.renderer->stats().shadowTriangles);
    state.counters["shadow_batches"] = game.renderer->stats().shadowBatches;
}
BENCHMARK(BM_WindowedFrameBusiestLevel)
    ->ArgNames({"quality", "adaptive"})
    ->Args({0, 1}) // as the game runs: the default quality, the adaptive scale on
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseManualTime();

void BM_WindowedPeakMemory(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        WindowedGame game;
        if (!game.Open(0, state.range(0) != 0) || !game.ToGamePhase(kBusyMode, kBusyLevel)) {
            state.SkipWithError("no window, or the busiest level did not start");
            break;
        }
        for (int i = 0; i < 600; ++i) game.Frame(); // ten seconds of play and more
    }
    state.counters["VmHWM_MB"] = static_cast<double>(PeakKb()) / 1024.0;
}
// Argument: whether the adaptive scale is on (as the game runs) or pinned to 1.
BENCHMARK(BM_WindowedPeakMemory)->ArgName("adaptive")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
