// The menu's rewarded-video offers as a player takes them, on the real content, the real ad
// service and its drawn overlay: the free-cash video watched to its end pays 1000 cash, one
// left early pays nothing, and the dinosaur mode opens for a video. The menu's banner shows
// on the home screen and goes on the screens that have none.
#include <chrono>
#include <string>
#include <thread>

#include <engine/core/MainThread.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/ads/AdOverlay.h>
#include <game/ads/AdService.h>
#include <game/ads/AdsManager.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/MainMenuScene.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class AdOffers : public PlayFixture {
protected:
    AdOffers() {
        for (SimulatedAdNetwork* n : {&platform->mediationStandIn(), &platform->directAdsStandIn()}) {
            n->Settings().loadLatencySeconds = 0.01;
            n->Settings().rewardedSeconds = 3;
        }
        Controller::Instance()->SetPPAccepted("Yes"); // a later start: no privacy question
        EXPECT_TRUE(boot->DrawAds());
        overlay = GameObject::FindObjectOfType<AdOverlay>(true);
    }

    // The ad networks answer in real time on their own threads: frames, with short pauses.
    bool Until(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return done();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Clicks a button at a path below the menu (each name looked for below the one before).
    static bool Press(std::string_view path) {
        UIScreenHandler* hub = UIScreenHandler::Instance();
        Transform* t = hub ? &hub->transform() : nullptr;
        for (std::size_t at = 0; t && at <= path.size();) {
            const std::size_t slash = std::min(path.find('/', at), path.size());
            t = t->FindDeep(path.substr(at, slash - at));
            at = slash + 1;
        }
        Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr;
        if (b) b->Click();
        return b != nullptr;
    }
    static bool Click(const Ref<GameObject>& o) {
        Button* b = o.get() ? o->GetComponent<Button>() : nullptr;
        if (b) b->Click();
        return b != nullptr;
    }
    // The menu, taking input, once the start-up advert (if one came) is out of the way.
    void OpenMenu() {
        ASSERT_TRUE(GameScenes::StartGame(engine.scenes()));
        ASSERT_TRUE(Until([] { return MainMenuScene::TakesInput(); }, 30.0));
        Until([&] { return overlay->Current() != nullptr; }, 1.0);
        Run(6.0); // past the moment of the start-up advert
        if (const AdPresentation* ad = overlay->Current(); ad && ad->format == AdFormat::AppOpen) overlay->OnContinue();
        ASSERT_TRUE(Until([] { return AdsManager::Instance()->IsRewardedAdReady(); }, 10.0));
    }
    // The rewarded video on screen.
    bool VideoUp() {
        return Until([&] { return overlay->Current() && overlay->Current()->format == AdFormat::Rewarded; }, 10.0);
    }

    AdOverlay* overlay = nullptr;
};

TEST_F(AdOffers, FreeCashPaysAThousandForAVideoWatchedToItsEndAndNothingForOneLeftEarly) {
    ASSERT_NE(overlay, nullptr);
    OpenMenu();
    if (HasFatalFailure()) return;
    Controller& c = *Controller::Instance();
    const int cash = c.Cash(), xps = c.Xps();

    ASSERT_TRUE(Press("Cash/Add"));
    ASSERT_TRUE(VideoUp());
    Run(3.2);
    EXPECT_EQ(overlay->rewardText->text(), "Reward earned");
    ASSERT_TRUE(Click(overlay->closeButton));
    ASSERT_TRUE(Until([&] { return c.Cash() == cash + 1000; }, 5.0));
    EXPECT_GE(c.Xps(), xps + 30) << "the paid video's experience on top";
    EXPECT_LE(c.Xps(), xps + 64);
    EXPECT_EQ(c.RewardedAdPlacement(), "OnFreeCash");

    ASSERT_TRUE(Until([] { return AdsManager::Instance()->IsRewardedAdReady(); }, 10.0));
    ASSERT_TRUE(Press("Cash/Add"));
    ASSERT_TRUE(VideoUp());
    Run(1.0);
    ASSERT_TRUE(Click(overlay->closeButton));
    ASSERT_TRUE(overlay->Confirming());
    Transform* leave = overlay->confirmPanel->transform().FindDeep("Leave");
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(Click(Ref<GameObject>(&leave->gameObject())));
    Until([] { return false; }, 0.3); // the networks' answers, if any came
    EXPECT_EQ(overlay->Current(), nullptr);
    EXPECT_EQ(c.Cash(), cash + 1000) << "a video left early pays nothing";
}

TEST_F(AdOffers, TheDinosaurModeOpensForAVideo) {
    ASSERT_NE(overlay, nullptr);
    OpenMenu();
    if (HasFatalFailure()) return;
    Controller& c = *Controller::Instance();
    ASSERT_EQ(c.UnlockDinoMode(), 0);
    ASSERT_TRUE(Press("Hunt"));
    Run(0.5);
    ASSERT_TRUE(Press("DinoLock/Unlock"));
    ASSERT_TRUE(VideoUp());
    Run(3.2);
    ASSERT_TRUE(Click(overlay->closeButton));
    ASSERT_TRUE(Until([&] { return c.UnlockDinoMode() == 1; }, 5.0));
    EXPECT_EQ(c.RewardedAdPlacement(), "OnWatchVideoUnlockDinoMode");
}

TEST_F(AdOffers, TheBannerShowsOnTheHomeScreenAndGoesOnTheSettings) {
    ASSERT_NE(overlay, nullptr);
    OpenMenu();
    if (HasFatalFailure()) return;
    auto bannerUp = [&] { return overlay->banner->gameObject().activeSelf(); };
    ASSERT_TRUE(Until(bannerUp, 5.0));
    EXPECT_EQ(AdService::Instance()->FirstBanner()->Position(), AdPositionCode::BottomRight);
    EXPECT_EQ(Controller::Instance()->BannerAdPlacement(), "MainMenuBanner");
    ASSERT_TRUE(Press("TopBar/Settings"));
    ASSERT_TRUE(Until([&] { return !bannerUp(); }, 5.0));
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(Until(bannerUp, 5.0));
}

} // namespace
} // namespace qm::test
