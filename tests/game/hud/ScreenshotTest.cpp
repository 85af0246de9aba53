// Pictures of the mission HUD in a real window, for looking at: from the hip, through the
// scope, in thermal view and paused. Runs only when QM_HUD_SHOTS names a folder and a display
// is there (scripts/with-display).

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/input/Input.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/UISystem.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/MissionAnimal.h>
#include <game/player/NightVision.h>
#include <game/scenes/GameScenes.h>

namespace qm::test {
namespace {

using Shot = std::function<void(const char* name, int frames)>;

// Starts the first mission in a window of desc and runs script, which steps frames of a fixed
// 1/60 s and saves pictures into folder through its Shot. False when no window opens.
bool InMission(WindowDesc desc, const std::string& folder, const std::function<void(Engine&, const Shot&)>& script) {
    desc.vsync = false;
    auto window = Window::Open(desc);
    if (!window) return false;
    PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
    Random::InitState(7);
    auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
    {
        Engine engine;
        engine.Own<Input>();
        engine.Own<UISystem>();
        engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        engine.AddSystem(renderer.get());
        const bool started = GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content") &&
                             GameScenes::StartMission(engine.scenes(), 0, 0);
        EXPECT_TRUE(started);
        if (started) {
            script(engine, [&](const char* name, int frames) {
                for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
                EXPECT_TRUE(renderer->SaveScreenshot(folder + "/" + name));
            });
        }
        GameController::Hooks() = {};
        GameController::thermal.Clear();
    }
    renderer.reset();
    window.reset();
    PlayerPrefs::Install(nullptr);
    return true;
}

TEST(HudScreens, HipScopeThermalPaused) {
    const char* folder = std::getenv("QM_HUD_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_HUD_SHOTS not set";
    const bool shown = InMission({}, folder, [](Engine&, const Shot& shot) {
        shot("hud_hip.png", 300);
        GameController::Instance()->timer->OnStart(95);
        GameplayUI::Instance()->ShowHitEffect(BodyPart::Lungs);
        shot("hud_timer_banner.png", 200);
        for (MissionAnimal* a : GameObject::FindObjectsOfType<MissionAnimal>()) NightVision::AttachTo(a->gameObject());
        GameController* gc = GameController::Instance();
        gc->headShot = 1; // the brain marker shows in the thermal picture
        Input::Get().Press("Aim");
        shot("hud_scope_auto.png", 150); // this level asks for a weak spot, so the scope brings thermal view
        gc->SetThermal(false);
        GameplayUI::Instance()->SetEnemy("Deer", 57.6f); // as the finder reports it
        shot("hud_scope.png", 1);
        gc->SetThermal(true);
        shot("hud_thermal.png", 40);
        gc->SetThermal(false);
        Input::Get().Release("Aim");
        shot("hud_lowered.png", 90);
        GameplayUI::Instance()->OnPauseButton();
        shot("hud_paused.png", 5);
    });
    if (!shown) GTEST_SKIP() << "no display";
}

// Every panel of the mission screen at one window size, for comparing two builds picture by
// picture (tools/pngdiff): the intro, the game panel from the hip and through the scope,
// paused, the network panel, the end panel and the loading panel. Fixed frame steps and a
// fixed seed, so two runs of one build draw the same pixels. Runs only when QM_PANEL_SHOTS
// names a folder; QM_PANEL_SIZE (WxH, default 1280x720) sets the window.
TEST(HudScreens, EveryPanel) {
    const char* folder = std::getenv("QM_PANEL_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_PANEL_SHOTS not set";
    WindowDesc d;
    d.resizable = false;
    if (const char* size = std::getenv("QM_PANEL_SIZE")) {
        if (std::sscanf(size, "%dx%d", &d.width, &d.height) != 2) FAIL() << "QM_PANEL_SIZE is WxH, not " << size;
    }
    const bool shown = InMission(d, folder, [](Engine& engine, const Shot& shot) {
        shot("intro.png", 240); // the title and text typed, the rewards in
        GameController* gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
        auto* intro = dynamic_cast<StartCamera*>(gc->startCamera.get());
        ASSERT_NE(intro, nullptr);
        intro->OnPlay();
        shot("hud.png", 240);
        Input::Get().Press("Aim");
        shot("aim.png", 150);
        Input::Get().Release("Aim");
        engine.RunFrames(60);
        GameplayUI* ui = GameplayUI::Instance();
        ASSERT_NE(ui, nullptr);
        ui->OnPauseButton();
        shot("paused.png", 5);
        ui->OnResumeButton();
        ui->NoInternetPanel->SetActive(true);
        shot("nointernet.png", 5);
        ui->NoInternetPanel->SetActive(false);
        gc->OnGameEnd(0.f, true);
        shot("end.png", 120);
        ui->SetScreen(ScreenName::Loading);
        shot("loading.png", 5);
    });
    if (!shown) GTEST_SKIP() << "no display";
}

} // namespace
} // namespace qm::test
