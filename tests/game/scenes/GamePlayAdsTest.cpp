// The mission HUD's advert slots as the mission scene builds them: the gameplay banner at the
// bottom centre with the game panel, the pause panel's medium rectangle, the banner back on
// resume, and the pause button's and the result screen's interstitials under the level rule.

#include <algorithm>

#include <engine/core/Transform.h>
#include <game/data/GlobalConstant.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/rewards/MissionEnd.h>
#include <game/scenes/GamePlayScene.h>

#include "game/ads/AdsFixture.h"
#include "game/mission/HudFixture.h"

namespace qm::test {
namespace {

class GamePlayAdsTest : public AdsFixture {
protected:
    void Load() {
        levels_ = {{HudLevel()}};
        engine.scenes().Register("GamePlay", [this](Scene& s) { GamePlayScene::Build(s, levels_); });
        engine.scenes().LoadScene("GamePlay");
        RunFor(0.05);
        if (GameController* gc = GameController::Instance(); gc && !gc->IsGameStart()) gc->OnStartGame();
        RunFor(0.05);
        ui = GameplayUI::Instance();
        ASSERT_NE(ui, nullptr);
    }
    bool OnScreen(const Ad* ad) const { return ad && ad->IsLoaded() && ad->IsVisible(); }

    std::vector<std::vector<LevelRecord>> levels_;
    GameplayUI* ui = nullptr;
};

TEST_F(GamePlayAdsTest, TheGamePanelShowsTheBannerThePausePanelTheRectangleAndResumeTheBannerAgain) {
    StartAds();
    Load();
    ASSERT_TRUE(RunUntil([&] { return OnScreen(ads.direct->FirstBanner()); }));
    EXPECT_EQ(ads.direct->FirstBanner()->Position(), AdPositionCode::Bottom) << "bottom centre, between the thumbs";
    EXPECT_EQ(controller->BannerAdPlacement(), "GamePlayBanner");

    ui->OnPauseButton();
    ASSERT_TRUE(RunUntil([&] { return OnScreen(ads.direct->SecondBanner()); }));
    EXPECT_FALSE(OnScreen(ads.direct->FirstBanner()));

    ui->OnResumeButton();
    RunFor(0.05);
    EXPECT_TRUE(OnScreen(ads.direct->FirstBanner()));
    EXPECT_FALSE(OnScreen(ads.direct->SecondBanner()));
    EXPECT_FALSE(AdService::IsShownRect);
}

TEST_F(GamePlayAdsTest, ThePauseInterstitialWaitsForTheLevelRule) {
    GlobalConstant::adAfterLevel = 3;
    GlobalConstant::isAlternateLevelAd = true;
    StartAds();
    WaitForLoads();
    Load();
    ui->OnPauseButton(); // level 1 of the player's count
    RunFor(0.1);
    EXPECT_TRUE(screen.shown.empty());
    ui->OnResumeButton();

    controller->SetSelectedLevel(3);
    ui->OnPauseButton();
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    EXPECT_EQ(screen.Current()->ad.format, AdFormat::Interstitial);
    EXPECT_EQ(controller->InterstitialAdPlacement(), "PauseButton");
}

TEST_F(GamePlayAdsTest, TheResultScreensLevelAdvertWaitsForTheLevelRule) {
    GlobalConstant::adAfterLevel = 3;
    GlobalConstant::isAlternateLevelAd = true;
    StartAds();
    WaitForLoads();
    Load();
    MissionEnd* end = ui->GetComponentInChildren<MissionEnd>(true);
    ASSERT_NE(end, nullptr);
    GameObject* levelAd = end->LevelCompleteAd.get();
    ASSERT_NE(levelAd, nullptr);
    // The result screen on display, its level advert not yet asked for.
    for (Transform* t = levelAd->transform().parent(); t && t != &ui->transform(); t = t->parent()) t->gameObject().SetActive(true);
    auto interstitials = [&] {
        return std::count_if(screen.shown.begin(), screen.shown.end(),
                             [](const ScriptedAdScreen::Shown& s) { return s.ad.format == AdFormat::Interstitial; });
    };

    controller->SetSelectedLevel(2); // below adAfterLevel, and even
    levelAd->SetActive(true);
    RunFor(0.1);
    EXPECT_EQ(interstitials(), 0);
    levelAd->SetActive(false);

    controller->SetSelectedLevel(3);
    levelAd->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return interstitials() == 1; }));
    EXPECT_FALSE(levelAd->activeSelf()) << "it asks once per showing";
}

} // namespace
} // namespace qm::test
