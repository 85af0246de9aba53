// Pictures of the mission HUD in a real window, for looking at: from the hip, through the
// scope, in thermal view and paused. Runs only when QM_HUD_SHOTS names a folder and a display
// is there (scripts/with-display).

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/GameObject.h>
#include <engine/input/Input.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/UISystem.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/MissionAnimal.h>
#include <game/player/NightVision.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

TEST_F(GameWorld, HudScreensHipScopeThermalPaused) {
    const char* folder = std::getenv("QM_HUD_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_HUD_SHOTS not set";
    WindowDesc d;
    d.vsync = false;
    auto window = Window::Open(d);
    if (!window) GTEST_SKIP() << "no display";
    auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    engine.AddSystem(renderer.get());
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    ASSERT_TRUE(GameScenes::StartMission(engine.scenes(), 0, 0));
    const std::string dir = folder;
    auto shot = [&](const char* name, int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(renderer->SaveScreenshot(dir + "/" + name));
    };
    shot("hud_hip.png", 300);
    GameController* gc = GameController::Instance();
    gc->timer->OnStart(95);
    gc->gameUI->ShowHitEffect(BodyPart::Lungs);
    shot("hud_timer_banner.png", 200);
    for (MissionAnimal* a : GameObject::FindObjectsOfType<MissionAnimal>()) NightVision::AttachTo(a->gameObject());
    gc->headShot = 1; // the brain marker shows in the thermal picture
    Input::Get().Press("Aim");
    shot("hud_scope_auto.png", 150); // this level asks for a weak spot, so the scope brings thermal view
    gc->SetThermal(false);
    gc->gameUI->SetEnemy("Deer", 57.6f); // as the finder reports it
    shot("hud_scope.png", 1);
    gc->SetThermal(true);
    shot("hud_thermal.png", 40);
    gc->SetThermal(false);
    Input::Get().Release("Aim");
    shot("hud_lowered.png", 90);
    GameplayUI::Instance()->OnPauseButton();
    shot("hud_paused.png", 5);
    engine.scenes().Shutdown(); // the GL objects go before the window's context
    engine.RemoveSystem(renderer.get());
}

} // namespace
} // namespace qm::test
