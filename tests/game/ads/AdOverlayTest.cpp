#include "AdsFixture.h"

#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/ads/AdOverlay.h>
#include <game/data/GlobalConstant.h>

namespace qm::test {
namespace {

// The overlay over bare elements: what the player sees is checked by which parts are up
// and where the banners sit.
class Overlay : public AdsFixture {
protected:
    Overlay() {
        // The lengths the tests count on: an interstitial runs 3 s and a rewarded video 5 s,
        // instead of the fixture's few hundredths of a second.
        for (AdNetworkSettings* n : {&mediation().Settings(), &direct().Settings()}) {
            n->interstitialSeconds = 3;
            n->rewardedSeconds = 5;
        }
        GameObject* root = GameObject::Create("AdOverlay");
        // Stays inactive until every part is assigned, so the overlay is never active with half
        // its references empty.
        root->SetActive(false);
        Canvas::AddTo(*root)->sortingOrder = 1000;
        overlay = root->AddComponent<AdOverlay>();
        auto part = [&](const char* name) {
            RectTransform* rt = RectTransform::Create(name, &root->transform());
            return Ref<GameObject>(&rt->gameObject());
        };
        overlay->fullScreen = part("FullScreen");
        overlay->closeButton = part("Close");
        overlay->closeTimer = part("CloseTimer");
        overlay->confirmPanel = part("Confirm");
        overlay->continueButton = part("Continue");
        overlay->rewardBar = part("RewardBar");
        overlay->toast = part("Toast");
        RectTransform* text = RectTransform::Create("RewardText", &root->transform());
        overlay->rewardText = text->gameObject().AddComponent<Text>();
        overlay->banner = RectTransform::Create("Banner", &root->transform());
        overlay->rect = RectTransform::Create("Rect", &root->transform());
        root->SetActive(true);
        // False leaves the fixture's scripted screen out, so the overlay can take its place as
        // presenter just below.
        StartAds(false);
        mediation().SetPresenter(overlay);
        direct().SetPresenter(overlay);
    }
    // The overlay is a scene object and goes in the scene shutdown of the world's destructor,
    // while the platform still lives. The networks must have dropped their pointer to it by then.
    ~Overlay() override {
        mediation().SetPresenter(nullptr);
        direct().SetPresenter(nullptr);
    }
    // Looks at the object's own switch, not its parents'. A reference whose object is gone counts
    // as down.
    static bool Up(const Ref<GameObject>& o) { return o.get() && o->activeSelf(); }
    bool Up(RectTransform* rt) const { return rt && rt->gameObject().activeSelf(); }

    AdOverlay* overlay = nullptr;
};

TEST_F(Overlay, AnInterstitialCanBeClosedOnceItsTimeHasRun) {
    WaitForLoads();
    ads.manager->ShowInterstitial();
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    EXPECT_TRUE(Up(overlay->fullScreen));
    EXPECT_TRUE(Up(overlay->closeTimer));
    EXPECT_FALSE(Up(overlay->closeButton));
    overlay->OnClose(); // too soon: nothing
    // 2.5 of the 3 seconds leave the advert locked; the 0.6 below bring it to 3.1 and swap the
    // timer for the close button.
    RunFor(2.5);
    EXPECT_TRUE(overlay->Current() != nullptr);
    EXPECT_FALSE(overlay->CanClose());
    RunFor(0.6);
    EXPECT_TRUE(overlay->CanClose());
    EXPECT_TRUE(Up(overlay->closeButton));
    EXPECT_FALSE(Up(overlay->closeTimer));
    overlay->OnClose();
    EXPECT_FALSE(Up(overlay->fullScreen));
    // The overlay is down at once, but the count needs the network's answer to reach the
    // controller, so frames must run first.
    ASSERT_TRUE(RunUntil([&] { return controller->InterstitialAdsCount() == 1; }));
}

TEST_F(Overlay, ARewardedVideoLeftEarlyAsksFirstAndThenPaysNothing) {
    WaitForLoads();
    std::vector<bool> answers;
    controller->RewardedVideo([&](bool paid) { answers.push_back(paid); }, "OnFreeCash");
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    Time::SetTimeScale(0.f); // the countdown runs on real time
    // 2.2 of 5 seconds leave 2.8, which the text rounds up to 3.
    RunFor(2.2);
    EXPECT_EQ(overlay->rewardText->text(), "Reward in 3 s");
    overlay->OnClose();
    EXPECT_TRUE(overlay->Confirming());
    EXPECT_TRUE(Up(overlay->confirmPanel));
    // Were the countdown still running, 1.8 s would be left and the text would say 2.
    RunFor(1.0);
    EXPECT_EQ(overlay->rewardText->text(), "Reward in 3 s") << "the video waits while the question is up";
    overlay->OnConfirmResume();
    EXPECT_FALSE(Up(overlay->confirmPanel));
    // Resuming doesn't use up the question: the second close has to be confirmed as well.
    overlay->OnClose();
    overlay->OnConfirmClose();
    EXPECT_EQ(overlay->Current(), nullptr);
    // Gives a late answer time to arrive. Leaving early makes no call at all, so the list stays
    // empty rather than holding a false.
    RunFor(0.2);
    EXPECT_TRUE(answers.empty());
}

TEST_F(Overlay, ARewardedVideoWatchedToItsEndPaysWhenClosed) {
    WaitForLoads();
    std::vector<bool> answers;
    controller->RewardedVideo([&](bool paid) { answers.push_back(paid); }, "OnFreeCash");
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    RunFor(5.1);
    EXPECT_EQ(overlay->rewardText->text(), "Reward earned");
    EXPECT_TRUE(answers.empty()) << "the reward comes as the video closes";
    overlay->OnClose();
    EXPECT_FALSE(overlay->Confirming());
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Overlay, AnAppOpenAdvertCanBeLeftAtOnceAndASecondAdvertWaitsForTheFirst) {
    // Both adverts must be loaded before either is asked for: the app-open one comes from the
    // direct network, the interstitial from the mediation.
    ASSERT_TRUE(RunUntil([&] { return ads.direct->AppOpenAd() != nullptr && ads.manager->IsInterstitialReady(); }));
    AdService::ShowAppOpenAd();
    ads.manager->ShowInterstitial(); // another network's, at the same moment
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    EXPECT_EQ(overlay->Current()->format, AdFormat::AppOpen);
    EXPECT_TRUE(Up(overlay->continueButton));
    EXPECT_FALSE(Up(overlay->closeButton)) << "its way back stands where the X would";
    // Leaving the first advert brings up the waiting one within the same call, so no frame is run
    // before the checks.
    overlay->OnContinue();
    ASSERT_NE(overlay->Current(), nullptr);
    EXPECT_EQ(overlay->Current()->format, AdFormat::Interstitial);
    EXPECT_FALSE(Up(overlay->continueButton));
    EXPECT_FLOAT_EQ(overlay->Elapsed(), 0.f) << "its time starts when it is shown";
}

TEST_F(Overlay, BannersSitAtTheirPositionsInsideTheSafeAreaAndStepAsideForFullScreenAdverts) {
    Screen::SetSize(2400, 1080);
    // As the checks below use them, the insets are 120 on the left, 60 on the right and 40 at the
    // bottom, with two pixels to a unit.
    platform->safeArea().Settings() = {120, 0, 60, 40, 2.f};
    AdService::adPosition = AdPositionCode::BottomRight;
    AdService::ShowBanner(5);
    ASSERT_TRUE(RunUntil([&] { return Up(overlay->banner.get()); }));
    RunFor(0.05);
    // Screen pixels of the strip: 320 x 50 units at two pixels each.
    Rect px = overlay->banner->screenRect();
    EXPECT_NEAR(px.width, 640.f, 1.f);
    EXPECT_NEAR(px.height, 100.f, 1.f);
    // The right edge stops at 2340, short of the 60 pixel inset.
    EXPECT_NEAR(px.x + px.width, 2400.f - 60.f, 1.f);
    EXPECT_NEAR(px.y, 40.f, 1.f);

    AdService::ShowBanner(1);
    RunFor(0.05);
    px = overlay->banner->screenRect();
    // Centred in the safe width, not on the screen: 120 + 2220 / 2 = 1230, where the screen's
    // middle is 1200.
    EXPECT_NEAR(px.x + px.width * 0.5f, 120.f + (2400.f - 180.f) * 0.5f, 1.f);
    EXPECT_NEAR(px.y, 40.f, 1.f);

    AdService::ShowRecBanner();
    ASSERT_TRUE(RunUntil([&] { return Up(overlay->rect.get()); }));
    RunFor(0.05);
    px = overlay->rect->screenRect();
    // 300 x 250 units at two pixels each.
    EXPECT_NEAR(px.width, 600.f, 1.f);
    EXPECT_NEAR(px.height, 500.f, 1.f);

    ASSERT_TRUE(RunUntil([&] { return ads.manager->IsInterstitialReady(); }));
    ads.manager->ShowInterstitial();
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    RunFor(0.05);
    EXPECT_FALSE(Up(overlay->banner.get()));
    EXPECT_FALSE(Up(overlay->rect.get()));
    // Hidden while it has already stepped aside, so closing the advert must bring back the
    // rectangle but not this banner.
    AdService::HideBanner();
    RunFor(3.1);
    overlay->OnClose();
    RunFor(0.05);
    EXPECT_FALSE(Up(overlay->banner.get())) << "a hidden banner stays hidden";
    EXPECT_TRUE(Up(overlay->rect.get()));
}

TEST_F(Overlay, TheToastOnScreenIsShown) {
    // With adverts off the video request ends in a toast, which is up after 0.05 s and gone by
    // about 2.15 s.
    GlobalConstant::AdsON = false;
    controller->RewardedVideo([](bool) {}, "OnFreeCash");
    RunFor(0.05);
    EXPECT_TRUE(Up(overlay->toast));
    RunFor(2.1);
    EXPECT_FALSE(Up(overlay->toast));
}

} // namespace
} // namespace qm::test
