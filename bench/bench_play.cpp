// The mission as a player meets it, headless: boot to the first frame of the game phase, the
// cost of a game-phase frame on the busiest level, and the peak memory of a mission.
// Goals: boot under 2 s, a game-phase frame of the busiest level within 0.15 ms of CPU, the
// mission's peak memory within 80 MB (run that case alone: --benchmark_filter=Peak).

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/mission/MissionAnimal.h>
#include <game/scenes/GameBoot.h>
#include <platform/StandInPlatform.h>
#include <game/scenes/GameScenes.h>

#include "BenchGame.h"

using namespace qm;

namespace {

// The busiest level: six animals on the Snowy Mountains.
constexpr int kBusyMode = 0, kBusyLevel = 26;

using bench::Folders;
using bench::PeakKb;

GameController* Live() { return GameObject::FindObjectOfType<GameController>(); }

// Starts mode:level, presses the intro's play and runs to the first game-phase frame.
bool ToGamePhase(Engine& engine, int mode, int level) {
    if (!GameScenes::StartMission(engine.scenes(), mode, level)) return false;
    StartCamera* intro = nullptr;
    for (int i = 0; i < 600 && !intro; ++i) {
        engine.Frame(1.0 / 60.0);
        if (GameController* gc = Live(); gc && gc->startCamera) intro = dynamic_cast<StartCamera*>(gc->startCamera.get());
    }
    if (!intro) return false;
    intro->OnPlay();
    for (int i = 0; i < 600; ++i) {
        engine.Frame(1.0 / 60.0);
        if (Live()->IsGameStart()) return true;
    }
    return false;
}

void BM_BootToGamePhase(benchmark::State& state) {
    for (auto _ : state) {
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        auto engine = std::make_unique<Engine>();
        GameBoot::AddHeadlessDevices(*engine, 1280, 720);
        auto platform = std::make_unique<StandInPlatform>(Folders().profile);
        platform->Attach(*engine);
        auto boot = std::make_unique<GameBoot>(*engine, Folders());
        if (!boot->ok() || !ToGamePhase(*engine, 0, 0)) state.SkipWithError("mission 0:0 did not start");
        state.PauseTiming();
        boot.reset();
        platform.reset();
        engine.reset();
        PlayerPrefs::Install(nullptr);
        state.ResumeTiming();
    }
}
// The navigation mesh is read from the profile's cache after the first run, as on a phone.
BENCHMARK(BM_BootToGamePhase)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_GamePhaseFrameBusiestLevel(benchmark::State& state) {
    PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
    {
        Engine engine;
        GameBoot::AddHeadlessDevices(engine, 1280, 720);
        StandInPlatform platform(Folders().profile);
        platform.Attach(engine);
        GameBoot boot(engine, Folders());
        if (!boot.ok() || !ToGamePhase(engine, kBusyMode, kBusyLevel)) {
            state.SkipWithError("the busiest level did not start");
            return;
        }
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0); // the rifle up, the animals walking
        const std::size_t rebuilds = PhysicsWorld::Get().rebuildCount();
        for (auto _ : state) engine.Frame(1.0 / 60.0);
        // Colliders made again during the timed frames (the breathing idle clip must cause none).
        state.counters["collider_rebuilds"] = static_cast<double>(PhysicsWorld::Get().rebuildCount() - rebuilds);
        state.counters["animals"] = static_cast<double>(Live()->currentLevel->GetComponentsInChildren<MissionAnimal>().size());
    }
    PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_GamePhaseFrameBusiestLevel)->Unit(benchmark::kMicrosecond);

void BM_MissionPeakMemory(benchmark::State& state) {
    PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
    for (auto _ : state) {
        Engine engine;
        GameBoot::AddHeadlessDevices(engine, 1280, 720);
        StandInPlatform platform(Folders().profile);
        platform.Attach(engine);
        GameBoot boot(engine, Folders());
        if (!boot.ok() || !ToGamePhase(engine, kBusyMode, kBusyLevel)) state.SkipWithError("the busiest level did not start");
        for (int i = 0; i < 60 * 60; ++i) engine.Frame(1.0 / 60.0); // a minute of play
    }
    state.counters["VmHWM_MB"] = static_cast<double>(PeakKb()) / 1024.0;
    PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_MissionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
