/*
 * Checks when interstitials are asked for, shown, counted and loaded again, along with the rules
 * that hold them back: level number, removed adverts, the global switch and the remote settings. A
 * test sets those rules and the network's load mode, starts the ad objects, and then fires a
 * trigger by activating its object or asks the manager directly. The scripted screen records what
 * reaches it and holds each advert until the test completes it, which in turn lets the next load
 * begin. Load mode and removed adverts are set before the start, because the first loads are
 * requested then.
 */
#include "AdsFixture.h"

#include <game/ads/Adscaller_Marrowby.h>
#include <game/ads/BannerAds_Caller.h>
#include <game/ads/DestroyAdsLoadPannel.h>
#include <game/data/GlobalConstant.h>

namespace qm::test {
namespace {

class InterstitialAds : public AdsFixture {
protected:
    // A trigger object as the scenes hold it: inactive until the screen shows it.
    Adscaller_Marrowby* Trigger(bool levelAd, bool force = true) {
        // Activation is what fires a trigger, so the object is switched off before the component
        // is added and its fields are set.
        GameObject* o = GameObject::Create("LevelCompleteAd");
        o->SetActive(false);
        auto* t = o->AddComponent<Adscaller_Marrowby>();
        t->isLevelAd = levelAd;
        t->forceAd = force;
        return t;
    }
    // Counts every advert presented so far, finished ones included, so tests with several compare
    // it before and after.
    int Shown() const { return static_cast<int>(screen.shown.size()); }
};

TEST_F(InterstitialAds, TheLevelTriggerSkipsTheFirstLevelsAndEveryEvenOne) {
    StartAds();
    WaitForLoads();
    // Levels 0 to 2 are too early; from 3 on every other level is due, so 3, 5 and 7 fire while 4,
    // 6 and 8 don't.
    GlobalConstant::adAfterLevel = 3;
    GlobalConstant::isAlternateLevelAd = true;
    std::vector<int> fired;
    for (int level = 0; level < 9; ++level) {
        controller->SetSelectedLevel(level);
        Adscaller_Marrowby* t = Trigger(true);
        const int before = Shown();
        t->gameObject().SetActive(true);
        // Ends at once if the trigger asked for nothing, as no advert is then being shown;
        // otherwise it waits for the screen to receive one.
        ASSERT_TRUE(RunUntil([&] { return !mediation().IsShowingFullScreen() || Shown() > before; }));
        if (Shown() > before) {
            fired.push_back(level);
            EXPECT_FALSE(t->gameObject().activeSelf()) << "a trigger that showed switches itself off";
            screen.Complete();
            // The next level must start with an advert loaded, or a silent level might only mean
            // that none was ready.
            ASSERT_TRUE(RunUntil([&] { return ads.manager->IsInterstitialReady(); }));
        } else {
            EXPECT_TRUE(t->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{3, 5, 7}));

    // Without the alternation every level from adAfterLevel on; a plain trigger ignores both.
    GlobalConstant::isAlternateLevelAd = false;
    EXPECT_FALSE(Adscaller_Marrowby::LevelAdDue(2));
    EXPECT_TRUE(Adscaller_Marrowby::LevelAdDue(4));
    // Level 0 is below adAfterLevel, so an advert here shows that a plain trigger skips the level
    // rule.
    controller->SetSelectedLevel(0);
    Adscaller_Marrowby* pause = Trigger(false);
    const int before = Shown();
    pause->gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return Shown() > before; }));
}

TEST_F(InterstitialAds, ATriggerWithoutForceShowsOnlyWhenAllAdsIsSet) {
    StartAds();
    WaitForLoads();
    Adscaller_Marrowby* t = Trigger(false, false);
    t->gameObject().SetActive(true);
    RunFor(0.1);
    EXPECT_EQ(Shown(), 0);
    // Setting the flag alone fires nothing; the object has to go off and on again.
    t->gameObject().SetActive(false);
    controller->SetIsAllAds(true);
    t->gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return Shown() == 1; }));
}

TEST_F(InterstitialAds, RemovedAdvertsPreloadNothingAndShowNothingButVideosStay) {
    // Must come before StartAds, so that the start itself finds adverts removed and preloads none.
    controller->SetIsRemoveAds(true);
    LogCapture log;
    StartAds();
    ASSERT_TRUE(RunUntil([&] { return ads.manager->IsRewardedAdReady() && AdService::IsRewardedAdLoaded(); }));
    RunFor(6.0); // past the app-open advert's start-up showing
    EXPECT_FALSE(ads.manager->IsInterstitialReady());
    EXPECT_FALSE(log.Contains("Rquest Interstiail"));
    EXPECT_EQ(ads.direct->AppOpenAd(), nullptr);

    // Both kinds of trigger, a banner caller and a return from pause each get their chance before
    // the counts are checked.
    Trigger(true)->gameObject().SetActive(true);
    Trigger(false)->gameObject().SetActive(true);
    GameObject* bannerScreen = GameObject::Create("Menu");
    bannerScreen->AddComponent<BannerAds_Caller>();
    AdService::OnApplicationPause(true);
    AdService::OnApplicationPause(false);
    RunFor(0.2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ads.direct->FirstBanner(), nullptr);

    AdService::ShowBanner(5); // the menu's rule asks directly; removed adverts still win
    RunFor(0.1);
    EXPECT_EQ(ads.direct->FirstBanner(), nullptr);

    bool paid = false;
    controller->RewardedVideo([&](bool p) { paid = p; }, "OnFreeCash");
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    screen.Complete();
    ASSERT_TRUE(RunUntil([&] { return paid; }));
}

TEST_F(InterstitialAds, DismissedMediatedInterstitialsAreCountedAndReplaced) {
    StartAds();
    WaitForLoads();
    for (int i = 0; i < 2; ++i) {
        ads.manager->ShowInterstitial();
        // Set within the call, before the screen has the advert.
        EXPECT_TRUE(AdService::isInterstialAdPresent);
        ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
        screen.Complete();
        // Frames run here also carry the dismissal back, so both closings are counted by the end,
        // and the second round starts with a fresh advert.
        ASSERT_TRUE(RunUntil([&] { return ads.manager->IsInterstitialReady(); }));
    }
    EXPECT_EQ(controller->InterstitialAdsCount(), 2);
}

TEST_F(InterstitialAds, WithoutAMediatedOneTheDirectNetworksIsShownAtTheAllPriceFloor) {
    // Set before the start so that even the first mediated load fails, leaving the direct network
    // as the only source.
    mediation().Settings().loadMode = AdLoadMode::NoFill;
    StartAds();
    ASSERT_TRUE(RunUntil([&] { return AdService::IsInterstitialReady(static_cast<int>(RequestFloorType::AllPrice)); }));
    // The readiness question itself leaves this message, so it is read before the next question is
    // asked.
    EXPECT_EQ(AdService::debugmsg, "Mediation AllPrice Loaded ");
    EXPECT_FALSE(AdService::IsInterstitialReady(static_cast<int>(RequestFloorType::High)));
    controller->SetInterstitialAdPlacement("PauseButton");
    ads.manager->ShowInterstitial();
    EXPECT_EQ(AdService::FloorType, static_cast<int>(RequestFloorType::AllPrice));
    EXPECT_EQ(AdService::debugmsg, " AllPrice Show ");
    ASSERT_TRUE(RunUntil([&] { return screen.Current() != nullptr; }));
    // One screen serves both networks; the unit id shows which one the advert came from.
    EXPECT_EQ(screen.Current()->ad.unitId, "sim-interstitial/2284091736");
    screen.Complete();
    ASSERT_TRUE(RunUntil([&] { return AdService::IsInterstitialReady(static_cast<int>(RequestFloorType::AllPrice)); }))
        << "a closed interstitial asks for the next";

    const auto design = platform->designEventsStandIn().Events();
    // The placement given to the controller above must come back in an event of type Interstitial.
    // Both values are checked for presence before they are read, as events may lack either.
    const bool reported = std::any_of(design.begin(), design.end(), [](const AnalyticsEvent& e) {
        const AnalyticsValue* p = e.Find("placement");
        const AnalyticsValue* type = e.Find("type");
        return p && type && std::get<std::string>(*p) == "PauseButton" && std::get<std::string>(*type) == "Interstitial";
    });
    EXPECT_TRUE(reported);

    GlobalConstant::AdsON = false;
    ads.manager->ShowInterstitial();
    RunFor(0.1);
    EXPECT_EQ(screen.shown.size(), 1u) << "adverts off: nothing";
}

TEST_F(InterstitialAds, FailedLoadsAreTriedAgainAfterDoublingWaitsThatStopAtSixtyFourSeconds) {
    mediation().Settings().loadMode = AdLoadMode::NoFill;
    LogCapture log;
    StartAds();
    std::vector<int> delays;
    auto failures = [&] { return log.Count("Interstitial failed to load with error code: 3"); };
    for (int seen = 0; seen < 8; ++seen) {
        // Steps of 0.25 s get through the long waits in few frames: 64 s of engine time take 256.
        // The 5 s limit is real time.
        ASSERT_TRUE(RunUntil([&] { return failures() > seen; }, 5.0, 0.25));
        ASSERT_EQ(failures(), seen + 1);
        const int delay = ads.manager->PendingInterstitialRetry();
        delays.push_back(delay);
        // Nothing is tried before the wait is over; the loop's next wait sees the try after it.
        RunFor(delay - 0.5, 0.25);
        EXPECT_EQ(failures(), seen + 1);
        EXPECT_EQ(ads.manager->PendingInterstitialRetry(), delay);
    }
    // Two to the power of the attempt, held at 64 from the sixth on.
    EXPECT_EQ(delays, (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 64}));

    // One fill starts the count again.
    mediation().Settings().loadMode = AdLoadMode::AlwaysFill;
    // The last 64 s wait has about half a second left, so the retry that now fills comes within a
    // few frames.
    ASSERT_TRUE(RunUntil([&] { return ads.manager->IsInterstitialReady(); }, 5.0, 0.25));
    EXPECT_EQ(ads.manager->retryAttempt, 0);
    EXPECT_EQ(AdsManager::RetryDelay(1), 2);
    // The cap must hold for huge counts too, where the plain power of two would not fit an
    // integer.
    EXPECT_EQ(AdsManager::RetryDelay(1000), 64);
}

TEST_F(InterstitialAds, RewardedLoadFailuresRetryTheSameWay) {
    mediation().Settings().loadMode = AdLoadMode::NetworkError;
    LogCapture log;
    StartAds();
    // A network error is reported as code 2, where no fill above gives 3.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Rewarded ad failed to load with error code: 2"); }));
    EXPECT_EQ(ads.manager->PendingRewardedRetry(), 2);
    EXPECT_FALSE(ads.manager->isRewardedLoaded);
    mediation().Settings().loadMode = AdLoadMode::AlwaysFill;
    // The pending 2 s wait must count real time, as scaled time now stands still.
    Time::SetTimeScale(0.f); // a paused game still retries
    ASSERT_TRUE(RunUntil([&] { return ads.manager->isRewardedLoaded; }, 5.0, 0.25));
    EXPECT_EQ(ads.manager->rewardedRetryAttempt, 0);
}

TEST_F(InterstitialAds, TheLoadCoverGoesAfterAThirdOfASecondEvenWhilePaused) {
    Time::SetTimeScale(0.f);
    GameObject* cover = GameObject::Create("AdsLoadPanel");
    cover->AddComponent<DestroyAdsLoadPannel>();
    Ref<GameObject> ref(cover);
    // 15 frames make 0.25 s, short of a third of a second; the 6 below bring it to 0.35 s, after
    // which the reference reads empty.
    RunFor(0.25);
    EXPECT_TRUE(ref.get());
    RunFor(0.1);
    EXPECT_FALSE(ref.get());
}

// The remote settings the game's stand-in serves keep level adverts away from the first three
// missions and to every other level after.
class ServedSettings : public AdsFixture {
protected:
    // Static, because it is called for the base constructor's argument, before this object exists.
    // The base makes the platform, so the values file has to be in the settings by then.
    static PlatformSettings WithServedValues() {
        PlatformSettings s = FastAds();
        s.remoteConfig.valuesFile = QM_SOURCE_DIR "/content/remote-config.json";
        return s;
    }
    ServedSettings() : AdsFixture(WithServedValues()) {}
};

TEST_F(ServedSettings, KeepLevelAdvertsOutOfTheFirstThreeMissions) {
    LogCapture log;
    // StartAds isn't needed for the remote values; running frames is enough. The capture is in
    // place before the first of them, and the settings are read only after the log reports them
    // ready.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Remote data loaded and ready"); }));
    EXPECT_EQ(GlobalConstant::adAfterLevel, 3);
    EXPECT_TRUE(GlobalConstant::isAlternateLevelAd);
    EXPECT_TRUE(GlobalConstant::AdsON);
    std::vector<int> due;
    // Asks the rule directly without showing anything. Levels count from 0, so 0, 1 and 2 are the
    // first three missions.
    for (int level = 0; level < 10; ++level)
        if (Adscaller_Marrowby::LevelAdDue(level)) due.push_back(level);
    EXPECT_EQ(due, (std::vector<int>{3, 5, 7, 9}));
}

} // namespace
} // namespace qm::test
