/*
 * Each test starts the simulated ad services with StartAds, requests a rewarded video through the
 * controller and then completes or closes the video on a simulated screen. The checks cover what
 * comes out at the other end: the callback's answers, XP, toasts, log lines and analytics events.
 * Loading and showing take frames, so RunUntil waits for something that must happen, while a short
 * RunFor gives something unwanted the time to show up. Load modes are switched in the middle of a
 * test to decide which network has a video.
 */
#include "AdsFixture.h"

#include <game/data/GlobalConstant.h>

namespace qm::test {
namespace {

// Because answers keeps one entry per callback, a test can tell silence (empty) from a refusal
// (false) and from a double payment (two entries).
class RewardedAds : public AdsFixture {
protected:
    // Asks for a video the way every offer does; records each answer.
    void Ask(const std::string& placement = "OnFreeCash") {
        // The lambda holds the fixture's address, so it may run only while the test object lives.
        controller->RewardedVideo([this](bool paid) { answers.push_back(paid); }, placement);
    }
    std::vector<bool> answers;
};

TEST_F(RewardedAds, OnlyAVideoWatchedToItsEndPaysAndItPaysTrueOnce) {
    StartAds();
    WaitForLoads();
    struct Case {
        const char* name;
        bool mediated; // the mediation platform has a video; else the direct network's plays
    };
    for (const Case c : {Case{"mediated", true}, Case{"direct", false}}) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The mode governs loads still to come; a video that is already loaded stays available.
        mediation().Settings().loadMode = c.mediated ? AdLoadMode::AlwaysFill : AdLoadMode::NoFill;
        if (!c.mediated) {
            // Use the mediated video up, so the next one cannot load.
            Ask();
            ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
            // Closing instead of completing keeps answers empty for the checks below.
            screen.Close();
            // Both halves matter: a mediated video still in stock would be played first, and
            // without a direct one there would be nothing to show.
            ASSERT_TRUE(RunUntil([&] { return !ads.manager->IsRewardedAdReady() && AdService::IsRewardedAdLoaded(); }));
        } else {
            ASSERT_TRUE(RunUntil([&] { return ads.manager->IsRewardedAdReady(); }));
        }
        // Both cases share one controller, so the second starts with the first one's XP and count.
        // Only differences from these values are meaningful.
        const int xps = controller->Xps(), paidCount = controller->RewardedAdsCount();

        Ask();
        ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
        EXPECT_EQ(screen.Current()->ad.network.empty(), false);
        screen.Close(); // the viewer leaves early
        // Gives a late callback time to arrive; checking at once would prove little.
        RunFor(0.1);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(controller->Xps(), xps);

        // The closed video is used up, so the next request has to wait for a new load from the
        // source under test.
        ASSERT_TRUE(RunUntil([&] { return c.mediated ? ads.manager->IsRewardedAdReady() : AdService::IsRewardedAdLoaded(); }));
        Ask();
        ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
        screen.Complete();
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        // A second callback would land in this extra time and break the exact comparison with a
        // single true.
        RunFor(0.1);
        EXPECT_EQ(answers, std::vector<bool>{true});
        // The reward is checked as a range, both ends included: from 100 XP, anything from 130 to
        // 164 passes.
        EXPECT_GE(controller->Xps(), xps + 30);
        EXPECT_LE(controller->Xps(), xps + 64);
        EXPECT_EQ(controller->RewardedAdsCount(), paidCount + (c.mediated ? 1 : 0)); // counts mediated videos only
    }
}

TEST_F(RewardedAds, AdvertsOffShowTheToastAndNeverCallBack) {
    StartAds();
    WaitForLoads();
    // Switched off only after the loads, so the empty screen is due to the flag and not to a
    // missing video.
    GlobalConstant::AdsON = false;
    Ask();
    RunFor(0.2);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(screen.shown.size(), 0u);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Reward is not Loaded yet"});
}

TEST_F(RewardedAds, NoFillFallsBackToTheDirectNetworkThenToTheToast) {
    // Set before StartAds, so the mediation platform never gets a first video.
    mediation().Settings().loadMode = AdLoadMode::NoFill;
    StartAds();
    ASSERT_TRUE(RunUntil([&] { return AdService::IsRewardedAdLoaded(); }));
    Ask("OnFreeGold");
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    EXPECT_EQ(screen.Current()->ad.unitId, AdService::rewardedUnitId);
    // The flag must be true with a rewarded video on screen, though its name speaks of
    // interstitials.
    EXPECT_TRUE(AdService::isInterstialAdPresent);
    EXPECT_EQ(controller->RewardedAdPlacement(), "OnFreeGold");
    direct().Settings().loadMode = AdLoadMode::NoFill; // the direct network runs dry as well
    // Capturing starts before the video completes, so the log lines of the following load are not
    // missed.
    LogCapture log;
    screen.Complete();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    EXPECT_TRUE(Toasts().empty());
    // Either outcome ends the wait. Without it, "not loaded" below could simply mean "still
    // loading".
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Rewarded loaded (direct)") || log.Contains("Rewarded failed to load (direct)"); }));
    RunFor(0.1);
    ASSERT_FALSE(AdService::IsRewardedAdLoaded());

    // Filling resumes before the request, yet no frame has run, so the request still finds no
    // video and shows the toast.
    direct().Settings().loadMode = AdLoadMode::AlwaysFill;
    Ask();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Video ad not available at this time"});
    ASSERT_TRUE(RunUntil([&] { return AdService::IsRewardedAdLoaded(); })) << "the request starts a new load";
    // Still the one answer from the first video: a request that ends in the toast is not answered,
    // not even with false.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(screen.shown.size(), 1u);
}

TEST_F(RewardedAds, AMediatedVideoThatFailsToShowLoadsAgainAndPaysNothing) {
    StartAds();
    WaitForLoads();
    mediation().Settings().failToShow = true;
    LogCapture log;
    Ask();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Rewarded ad failed to display with error code: 7"); }));
    // Cleared before the wait so that only the one display fails.
    mediation().Settings().failToShow = false;
    ASSERT_TRUE(RunUntil([&] { return ads.manager->IsRewardedAdReady(); }));
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedAds, ThePaidRevenueIsReportedAsAnAdImpression) {
    StartAds();
    WaitForLoads();
    // Events are withheld without consent, so data collection must be on before the video is
    // shown.
    ASSERT_TRUE(RunUntil([&] { return controller->IsDataCollectionEnabled(); }));
    Ask("OnZoomUpgrade");
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    screen.Complete();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));

    const auto logged = platform->eventLogStandIn().Events();
    auto it = std::find_if(logged.begin(), logged.end(), [](const AnalyticsEvent& e) { return e.name == "ad_impression"; });
    ASSERT_NE(it, logged.end());
    std::vector<std::string> keys;
    for (const auto& [k, v] : it->parameters) keys.push_back(k);
    // Compares the order of the parameters as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(*it->Find("ad_platform")), "SimulatedMediation");
    EXPECT_EQ(std::get<std::string>(*it->Find("ad_unit_name")), "a3e8d0b6c4f21975");
    EXPECT_EQ(std::get<std::string>(*it->Find("ad_format")), "Rewarded");
    EXPECT_DOUBLE_EQ(std::get<double>(*it->Find("value")), 0.001);
    EXPECT_EQ(std::get<std::string>(*it->Find("currency")), "USD");

    const auto design = platform->designEventsStandIn().Events();
    const bool reported = std::any_of(design.begin(), design.end(), [](const AnalyticsEvent& e) {
        const AnalyticsValue* p = e.Find("placement");
        // Events without a placement are passed over; the pointer is tested before it is read.
        return p && std::get<std::string>(*p) == "OnZoomUpgrade";
    });
    EXPECT_TRUE(reported) << "the design-event service hears of the shown video with its placement";
}

// Without the player's consent no advert reaches the analytics services.
class RewardedAdsWithoutConsent : public AdsFixture {
protected:
    // The second argument, false, is what withholds the consent.
    RewardedAdsWithoutConsent() : AdsFixture(FastAds(), false) {}
};

TEST_F(RewardedAdsWithoutConsent, ReportNothing) {
    StartAds();
    WaitForLoads();
    bool paid = false;
    controller->RewardedVideo([&](bool p) { paid = p; }, "OnFreeCash");
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    screen.Complete();
    // The video still plays and pays without consent; an answer of false would leave this wait to
    // time out.
    ASSERT_TRUE(RunUntil([&] { return paid; }));
    RunFor(0.1);
    EXPECT_TRUE(platform->designEventsStandIn().Events().empty());
    EXPECT_TRUE(platform->eventLogStandIn().Events().empty());
}

TEST_F(RewardedAds, TheMediationKeyAndUnitIdsComeFromTheSettings) {
    StartAds();
    EXPECT_EQ(mediation().SdkKey(), platform->settings().mediationSdkKey);
    // Equality alone would also hold for a setting that was cut short; the length pins it.
    EXPECT_EQ(mediation().SdkKey().size(), 86u);
    EXPECT_EQ(ads.manager->rewardedUnitId, "a3e8d0b6c4f21975");
    EXPECT_EQ(ads.manager->interstitialUnitId, "5f1c7a2e9b3d4068");
    EXPECT_EQ(direct().SdkKey(), "sim-app~9025513746");
    EXPECT_EQ(AdService::rewardedUnitId, "sim-rewarded/8150342679");
}

// The second scene brings another copy of all three services. Comparing with the fixture's
// pointers shows that the first ones survive the load, not merely that one of each is left.
TEST_F(RewardedAds, OneOfEachServiceSurvivesLoadsAndDuplicatesGo) {
    StartAds();
    engine.scenes().Register("Other", [](Scene& s) {
        GameObject* o = s.Create("MoreAds");
        o->AddComponent<AdService>();
        o->AddComponent<AdsManager>();
        o->AddComponent<RewardedAdsController>();
    });
    engine.scenes().LoadScene("Other");
    RunFor(0.05);
    EXPECT_EQ(AdsManager::Instance(), ads.manager);
    EXPECT_EQ(AdService::Instance(), ads.direct);
    EXPECT_EQ(RewardedAdsController::Instance(), ads.rewarded);
    EXPECT_EQ(GameObject::FindObjectsOfType<AdsManager>().size(), 1u);
}

} // namespace
} // namespace qm::test
