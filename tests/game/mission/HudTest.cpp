/*
 * Checks the mission HUD through the panels and texts it shows, the time scale and the controller
 * it works with. Most tests call Load, drive the HUD by its button handlers, key presses or
 * platform events, and then read the widgets back. Pausing is the thread through the first half:
 * it stops time and must remember which panel to return to. Where a change is noticed by polling
 * or takes time, frames are run between the cause and the check.
 */
#include <engine/core/AppLifecycle.h>
#include <game/mission/Loading.h>

#include "HudFixture.h"

namespace qm::test {
namespace {

class Hud : public HudFixture {};

TEST_F(Hud, TheGameStartsOnTheGamePanelWithTheLevelShown) {
    Load();
    EXPECT_EQ(Shown(), std::vector<ScreenName>{ScreenName::HUD});
    EXPECT_EQ(ui->LevelNo->text(), "LEVEL  1");
    EXPECT_EQ(ui->missionKillCount->text(), "0/1");
    // The controller must hold this very HUD, because later tests reach it through gc->gameUI as
    // the game does.
    EXPECT_EQ(GameController::Instance()->gameUI.get(), ui);
}

TEST_F(Hud, ResumeReturnsToThePanelShownBeforeThePause) {
    Load();
    // Three starting panels show that resume goes back to the remembered one and not simply to the
    // HUD panel.
    for (ScreenName before : {ScreenName::HUD, ScreenName::Action, ScreenName::End}) {
        ui->SetScreen(before);
        ui->OnPauseButton();
        EXPECT_EQ(Shown(), std::vector<ScreenName>{ScreenName::Paused});
        EXPECT_EQ(Time::timeScale(), 0.f);
        ui->OnPauseButton(); // a second press while paused must not lose the way back
        ui->OnResumeButton();
        EXPECT_EQ(Shown(), std::vector<ScreenName>{before}) << static_cast<int>(before);
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(Hud, ThePauseKeyPausesAndResumes) {
    Load();
    Input::Get().Press("Pause");
    engine.RunFrames(1);
    Input::Get().Release("Pause");
    EXPECT_EQ(ui->current, ScreenName::Paused);
    // A frame with the key up separates the two presses, so the second counts as a new press and
    // resumes.
    engine.RunFrames(1);
    Input::Get().Press("Pause");
    engine.RunFrames(1);
    EXPECT_EQ(ui->current, ScreenName::HUD);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(Hud, HomeRestoresTimeAndShowsLoading) {
    Load();
    ui->OnPauseButton();
    ui->OnHomeButton();
    EXPECT_EQ(Shown(), std::vector<ScreenName>{ScreenName::Loading});
    EXPECT_EQ(Time::timeScale(), 1.f);
    // The panel's loading screen leads home, replacing the mission.
    const Loading* home = nullptr;
    // Finds the Loading on the panel listed under ScreenName::Loading. The pointer stays null if
    // there is no such entry or its object carries no Loading, and the assertion below then stops
    // the test before it is used.
    for (const auto& screen : ui->Screens)
        if (screen.Name == ScreenName::Loading) home = screen.Object->GetComponent<Loading>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->target, "MainMenu");
    EXPECT_EQ(home->current, "GamePlay");
    EXPECT_TRUE(home->HasStarted());
}

TEST_F(Hud, LeavingTheGamePausesAMissionInPlayWithoutAnAdvert) {
    auto* app = engine.Own<AppLifecycle>();
    Load();
    GameObject* ads = GameObject::Create("Ads");
    // The advert object starts inactive, so finding it still inactive after the pause shows that
    // losing focus did not open it.
    ads->SetActive(false);
    ui->adsCaller = Ref<GameObject>(ads);
    app->SetFocused(false);
    EXPECT_EQ(Shown(), std::vector<ScreenName>{ScreenName::Paused});
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(ads->activeSelf()) << "nobody is there to see an advert";
    EXPECT_NE(controller->InterstitialAdPlacement(), "PauseButton");
    // Minimizing and coming back while already paused must leave the remembered panel alone: the
    // resume below still has to reach the HUD panel.
    app->SetMinimized(true);
    app->SetMinimized(false);
    app->SetFocused(true);
    EXPECT_EQ(ui->current, ScreenName::Paused) << "back in front, the player resumes";
    ui->OnResumeButton();
    EXPECT_EQ(ui->current, ScreenName::HUD);

    // Away from play (the end panel, the bullet camera) nothing is paused.
    for (ScreenName s : {ScreenName::End, ScreenName::Action}) {
        ui->SetScreen(s);
        app->SetFocused(false);
        app->SetFocused(true);
        EXPECT_EQ(ui->current, s);
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(Hud, HitBannerNamesThePart) {
    Load();
    // Main and the number 9, cast to a part, both expect the general text, so a value without its
    // own wording still gives a readable banner.
    const std::pair<BodyPart, const char*> cases[] = {{BodyPart::Head, "HEAD SHOT"},
                                                      {BodyPart::Leg, "LEG SHOT"},
                                                      {BodyPart::Lungs, "LUNGS SHOT"},
                                                      {BodyPart::Main, "BODY SHOT"},
                                                      {static_cast<BodyPart>(9), "BODY SHOT"}};
    for (auto [part, text] : cases) {
        ui->ShowHitEffect(part);
        EXPECT_EQ(ui->hitShot->text(), text);
        EXPECT_TRUE(BannerShown());
    }
}

TEST_F(Hud, ASecondHitRestartsTheBannersTime) {
    Load();
    ui->ShowHitEffect(BodyPart::Head);
    Run(3.f);
    gc->gameUI->ShowHitEffect(BodyPart::Leg); // as an animal reaches it
    EXPECT_EQ(ui->hitShot->text(), "LEG SHOT");
    // The banner lasts somewhere between 4 and 4.6 s, as the pause test below shows, so at 6 s it
    // is visible only because the second hit restarted its time.
    Run(3.f); // 6 s after the first hit, 3 s after the second
    EXPECT_TRUE(BannerShown());
    Run(1.6f);
    EXPECT_FALSE(BannerShown());
}

TEST_F(Hud, TheBannerWaitsWhilePaused) {
    Load();
    ui->ShowHitEffect(BodyPart::Lungs);
    Run(1.f);
    ui->OnPauseButton();
    // Ten seconds is far longer than the banner's life, so it survives only if its time stands
    // still while paused.
    Run(10.f);
    EXPECT_TRUE(BannerShown());
    ui->OnResumeButton();
    // Played time is now 1 + 3 = 4 s and the banner still shows; another 0.6 s makes 4.6 s and it
    // is gone.
    Run(3.f);
    EXPECT_TRUE(BannerShown());
    Run(0.6f);
    EXPECT_FALSE(BannerShown());
}

TEST_F(Hud, DistanceIsWholeMetresAndEmptyWithoutOne) {
    Load();
    // Distances round to the nearest metre, with the half going up: 120.5 gives 121, where
    // rounding halves to even would give 120. Zero and negative distances mean there is none to
    // show, and the text is empty.
    const std::pair<float, const char*> cases[] = {{57.6f, "58m"}, {57.4f, "57m"}, {0.f, ""}, {-3.f, ""}, {120.5f, "121m"}};
    for (auto [d, text] : cases) {
        ui->SetEnemy("Deer", d);
        EXPECT_EQ(ui->enemyName->text(), "Deer");
        EXPECT_EQ(ui->enemyDistance->text(), text) << d;
    }
}

TEST_F(Hud, ScopeSwapsOverlayButtonsAndReadout) {
    Load();
    // The readout is the parent object of the name text, so the name and what sits beside it show
    // and hide together.
    GameObject* readout = &ui->enemyName->transform().parent()->gameObject();
    // A distance is set before scoping so that the empty text checked below proves a clearing.
    ui->SetEnemy("Deer", 40);
    ui->SetScope(0, true);
    EXPECT_TRUE(ui->scopes[0]->activeSelf());
    EXPECT_TRUE(ui->zoomButton->activeSelf());
    EXPECT_FALSE(ui->unzoomButton->activeSelf());
    EXPECT_FALSE(ui->hipCrosshair->activeSelf());
    EXPECT_TRUE(readout->activeSelf());
    EXPECT_EQ(ui->enemyDistance->text(), ""); // cleared until the finder reports again
    ui->SetScope(0, false);
    EXPECT_FALSE(ui->scopes[0]->activeSelf());
    EXPECT_TRUE(ui->unzoomButton->activeSelf());
    EXPECT_FALSE(readout->activeSelf());
}

TEST_F(Hud, ScopeSwitchesThermalOnlyInMissionsWithAQuota) {
    for (int hit : {0, 1}) {
        // Each pass has its own engine and scene, since the quota comes from the level record the
        // mission is built with. The Instance calls below then reach the HUD and controller of
        // that pass.
        Engine fresh;
        fresh.Own<Input>();
        // The scene builder captures this list by reference, so it must outlive the building of
        // the scene.
        std::vector<std::vector<LevelRecord>> levels{{HudLevel(0, hit)}};
        fresh.scenes().Register("GamePlay", [&](Scene& s) { GamePlayScene::Build(s, levels); });
        fresh.scenes().LoadScene("GamePlay");
        fresh.RunFrames(2);
        GameplayUI::Instance()->SetScope(0, true);
        EXPECT_EQ(GameController::Instance()->isThermal, hit == 1) << hit;
        GameplayUI::Instance()->SetScope(0, false);
        EXPECT_FALSE(GameController::Instance()->isThermal);
    }
}

TEST_F(Hud, CancelAimDropsTheAimAndItsHighlight) {
    Load();
    Run(1.f);
    Input::Get().Press("Aim");
    Run(1.5f);
    // These two checks matter for the end of the test: without a real aim and a lit highlight
    // first, finding both off would prove nothing.
    ASSERT_TRUE(gc->IsAim());
    GameObject& highlight = ui->aimButton->transform().GetChild(0)->gameObject();
    ASSERT_TRUE(highlight.activeSelf());
    gc->gameUI->CancelAim(); // as a charging animal does
    // The test never releases the button itself, so CancelAim must have dropped the held input as
    // well.
    EXPECT_FALSE(Input::GetButton("Aim"));
    EXPECT_FALSE(highlight.activeSelf());
}

TEST_F(Hud, TheNetworkPanelAppearsWithoutNetworkAndOkHidesItOnceBack) {
    Load();
    StandInPlatform& platform = MakePlatform();
    EXPECT_FALSE(ui->NoInternetPanel->activeSelf());
    platform.reachability().SetInternetReachability(NetworkReachability::NotReachable);
    engine.RunFrames(1);
    EXPECT_TRUE(ui->NoInternetPanel->activeSelf());
    // Pressing OK without a network opens the wifi settings once and keeps the panel up.
    ui->OnOkInternetConnectionPanel();
    EXPECT_TRUE(ui->NoInternetPanel->activeSelf());
    EXPECT_EQ(platform.wifiSettings().OpenCount(), 1);
    platform.reachability().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // No frame runs after the network returns, so the OK handler has to look at the reachability
    // itself.
    ui->OnOkInternetConnectionPanel();
    EXPECT_FALSE(ui->NoInternetPanel->activeSelf());
}

TEST_F(Hud, KillCountAndThermalIndicator) {
    Load();
    ui->ShowKill(1, 3);
    EXPECT_EQ(ui->missionKillCount->text(), "1/3");
    ui->SetThermal(true, 0.25f);
    EXPECT_TRUE(ui->thermalSelector->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->thermalSelector->fillAmount(), 0.25f);
    // Switching off with a negative fill hides the indicator and leaves the fill at its last
    // value, 0.25.
    ui->SetThermal(false, -1.f);
    EXPECT_FALSE(ui->thermalSelector->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui->thermalSelector->fillAmount(), 0.25f);
}

} // namespace
} // namespace qm::test
