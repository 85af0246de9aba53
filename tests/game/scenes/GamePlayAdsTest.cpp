// The mission HUD's advert slots as the mission scene builds them: the gameplay banner at the
// bottom centre with the game panel, the pause panel's medium rectangle, the banner back on
// resume, and the pause button's interstitial under the level rule.

#include <game/data/GlobalConstant.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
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

} // namespace
} // namespace qm::test
