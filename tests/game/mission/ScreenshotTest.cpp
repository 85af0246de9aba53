// Pictures of the mission HUD in a real window, for looking at and for comparing two builds.
// Each runs only when its variable names a folder and a display is there
// (scripts/with-display): QM_HUD_SHOTS for the hip, scope, thermal and paused views;
// QM_PANEL_SHOTS for every panel at one window size.

#include <cstdio>
#include <cstdlib>

#include <engine/input/Input.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/MissionAnimal.h>
#include <game/player/NightVision.h>

#include "HudPictures.h"

namespace qm::test {
namespace {

TEST_F(HudPictures, HipScopeThermalPaused) {
    const char* folder = std::getenv("QM_HUD_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_HUD_SHOTS not set";
    if (!Start({}, folder)) GTEST_SKIP() << "no display";
    Shot("hud_hip.png", 300);
    GameController* gc = GameController::Instance();
    gc->timer->OnStart(95);
    gc->gameUI->ShowHitEffect(BodyPart::Lungs);
    Shot("hud_timer_banner.png", 200);
    for (MissionAnimal* a : GameObject::FindObjectsOfType<MissionAnimal>()) NightVision::AttachTo(a->gameObject());
    gc->headShot = 1; // the brain marker shows in the thermal picture
    Input::Get().Press("Aim");
    Shot("hud_scope_auto.png", 150); // this level asks for a weak spot, so the scope brings thermal view
    gc->SetThermal(false);
    gc->gameUI->SetEnemy("Deer", 57.6f); // as the finder reports it
    Shot("hud_scope.png", 1);
    gc->SetThermal(true);
    Shot("hud_thermal.png", 40);
    gc->SetThermal(false);
    Input::Get().Release("Aim");
    Shot("hud_lowered.png", 90);
    GameplayUI::Instance()->OnPauseButton();
    Shot("hud_paused.png", 5);
}

// Every panel at one window size (QM_PANEL_SIZE, WxH, default 1280x720), for comparing two
// builds picture by picture with tools/pngdiff: the intro, the game panel from the hip and
// through the scope, paused, the network panel, the end panel and the loading panel.
TEST_F(HudPictures, EveryPanel) {
    const char* folder = std::getenv("QM_PANEL_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_PANEL_SHOTS not set";
    WindowDesc d;
    d.resizable = false;
    if (const char* size = std::getenv("QM_PANEL_SIZE")) {
        if (std::sscanf(size, "%dx%d", &d.width, &d.height) != 2) FAIL() << "QM_PANEL_SIZE is WxH, not " << size;
    }
    if (!Start(d, folder)) GTEST_SKIP() << "no display";
    Shot("intro.png", 240); // the title and text typed, the rewards in
    GameController* gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    auto* intro = dynamic_cast<StartCamera*>(gc->startCamera.get());
    ASSERT_NE(intro, nullptr);
    intro->OnPlay();
    Shot("hud.png", 240);
    Input::Get().Press("Aim");
    Shot("aim.png", 150);
    Input::Get().Release("Aim");
    engine.RunFrames(60);
    GameplayUI* ui = GameplayUI::Instance();
    ASSERT_NE(ui, nullptr);
    ui->OnPauseButton();
    Shot("paused.png", 5);
    ui->OnResumeButton();
    ui->NoInternetPanel->SetActive(true);
    Shot("nointernet.png", 5);
    ui->NoInternetPanel->SetActive(false);
    gc->OnGameEnd(0.f, true);
    Shot("end.png", 120);
    ui->SetScreen(ScreenName::Loading);
    Shot("loading.png", 5);
}

} // namespace
} // namespace qm::test
