// The main menu, headless: the CPU time of one frame on the home screen (the hub, the wallet,
// the path, the breathing HUNT button, the interface walked and drawn into the null renderer),
// and of a screen switch up to the end of the frame that shows the new screen, for the light
// mode screen and for the level screen, whose thirty cards refresh as it opens (and a frame
// of the open level screen, with its animal).
// Goals: a menu frame under 1 ms, a screen switch under 2 ms. The map under the menu is left
// out: its cost is the renderer's and the ground's (bench_render, bench_play).

#include <memory>

#include <benchmark/benchmark.h>

#include <engine/core/Engine.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/MainMenuScene.h>
#include <platform/StandInPlatform.h>

using namespace qm;

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// A headless game with the menu up on its home screen.
struct Menu {
    Menu() {
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        GameBoot::AddHeadlessDevices(engine, 1920, 1080);
        platform = std::make_unique<StandInPlatform>(std::string());
        platform->Attach(engine);
        boot = std::make_unique<GameBoot>(engine, GameBoot::Folders{QM_BINARY_DIR "/bench-profile", QM_SOURCE_DIR "/content",
                                                                    QM_BINARY_DIR "/content/sounds"});
        if (!boot->ok()) return;
        engine.scenes().LoadSceneAsync(MainMenuScene::kName, LoadSceneMode::Additive);
        for (int i = 0; i < 600 && !UIScreenHandler::TakesInput(); ++i) engine.Frame(1.0 / 60.0);
        engine.RunFrames(60); // the bars and the first fades settle
    }
    ~Menu() {
        engine.scenes().Shutdown();
        boot.reset();
        platform.reset();
        PlayerPrefs::Install(nullptr);
    }
    bool ok() const { return UIScreenHandler::TakesInput(); }

    Engine engine;
    std::unique_ptr<StandInPlatform> platform;
    std::unique_ptr<GameBoot> boot;
};

void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    if (!menu.ok()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (auto _ : state) menu.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// A frame of the level screen once it has opened: the thirty cards and the level's animal
// on the species viewer's stage, standing and then attacking.
void BM_LevelScreenFrame(benchmark::State& state) {
    Menu menu;
    if (!menu.ok()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    UIScreenHandler::Instance()->OnModeClick(0);
    menu.engine.RunFrames(60);
    for (auto _ : state) menu.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMicrosecond);

// One switch from home to `to` and the frame that shows it; back home and settled untimed.
void SwitchTo(benchmark::State& state, ScreenType to) {
    Menu menu;
    if (!menu.ok()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    UIScreenHandler* hub = UIScreenHandler::Instance();
    for (auto _ : state) {
        hub->SetScreen(to);
        menu.engine.Frame(1.0 / 60.0);
        state.PauseTiming();
        hub->SetScreen(ScreenType::Main);
        menu.engine.RunFrames(25);
        state.ResumeTiming();
    }
}

void BM_SwitchToMode(benchmark::State& state) { SwitchTo(state, ScreenType::Mode); }
BENCHMARK(BM_SwitchToMode)->Unit(benchmark::kMicrosecond);

void BM_SwitchToLevelCards(benchmark::State& state) { SwitchTo(state, ScreenType::Level); }
BENCHMARK(BM_SwitchToLevelCards)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
