/*
 * Checks the simulated ad network through the callbacks its ads send and the states they report.
 * The fixture initialises a network with latencies of a few milliseconds; a test then creates an
 * ad with a Recorder's callbacks, loads it, shows it and pumps until the expected callback has
 * come. The Recorder keeps the calls in order, so whole sequences can be compared. It is declared
 * before the ad that reports to it, because the callbacks point back into it. Settings and the
 * presenter are changed during a test to force a failure or to control how an ad ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include <platform/ads/SimulatedAdNetwork.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

using test::PumpUntil;

// Records every callback of one ad, and on which thread it came.
struct Recorder {
    // Note adds to calls and threads together, so threads[i] is the thread on which calls[i] came.
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    // Load and show failures both write here and the later one wins, so a test must wait for the
    // failure it means before reading the code.
    AdError lastError;
    AdReward reward;
    AdImpression paid;

    void Note(const std::string& what) {
        calls.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    // The lambdas capture this, so the Recorder must neither move nor die while an ad can still
    // call them. Errors, payments and rewards are stored before Note, so once Has finds a name its
    // data is already there.
    AdCallbacks Callbacks() {
        AdCallbacks cb;
        cb.onLoaded = [this] { Note("loaded"); };
        cb.onFailedToLoad = [this](const AdError& e) { lastError = e; Note("failedToLoad"); };
        cb.onOpened = [this] { Note("opened"); };
        cb.onFailedToShow = [this](const AdError& e) { lastError = e; Note("failedToShow"); };
        cb.onImpression = [this](const AdImpression&) { Note("impression"); };
        cb.onPaid = [this](const AdImpression& i) { paid = i; Note("paid"); };
        cb.onRewardEarned = [this](const AdReward& r) { reward = r; Note("reward"); };
        cb.onClosed = [this] { Note("closed"); };
        return cb;
    }
    bool Has(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        AdNetworkSettings s;
        s.platformName = "TestMediation";
        s.sources = {"NetA", "NetB"};
        // These times are short to keep the tests quick, but the waits further down are chosen
        // against them: 0.03 s outlasts a load of 0.01 s, and 0.08 s outlasts a rewarded ad of
        // 0.05 s. Change them together.
        s.initLatencySeconds = 0.005;
        s.loadLatencySeconds = 0.01;
        s.interstitialSeconds = 0.03;
        s.rewardedSeconds = 0.05;
        s.rewardType = "Coins";
        s.rewardAmount = 5;
        s.revenuePerImpression = 0.004;
        network = std::make_unique<SimulatedAdNetwork>(s);
        bool ready = false;
        network->Initialize([&] { ready = true; });
        // The answer comes later and writes to the local variable ready, so the constructor has to
        // wait for it. EXPECT is used because GoogleTest's fatal assertions cannot return from a
        // constructor.
        EXPECT_TRUE(PumpUntil([&] { return ready; }));
    }
    // Members are destroyed after this body, so the queued main-thread tasks run while the network
    // still exists.
    ~AdsTest() override { MainThread::Drain(); }

    // Returns once the loaded callback has run. The Loading check comes before any pumping, while
    // the fill cannot have been delivered yet. The caller's rec must outlive the returned ad.
    std::shared_ptr<Ad> LoadedAd(AdFormat format, Recorder& rec) {
        auto ad = network->CreateAd(format, "unit-1", rec.Callbacks());
        ad->Load();
        EXPECT_EQ(ad->State(), AdState::Loading);
        EXPECT_TRUE(PumpUntil([&] { return rec.Has("loaded"); }));
        return ad;
    }

    std::unique_ptr<SimulatedAdNetwork> network;
};

TEST_F(AdsTest, LoadFillsAfterItsLatencyOnTheMainThread) {
    Recorder rec;
    auto ad = network->CreateAd(AdFormat::Interstitial, "unit-1", rec.Callbacks());
    ad->Load();
    EXPECT_FALSE(ad->IsLoaded());
    ASSERT_TRUE(PumpUntil([&] { return ad->IsLoaded(); }));
    EXPECT_EQ(rec.calls, std::vector<std::string>{"loaded"});
    EXPECT_EQ(rec.threads[0], std::this_thread::get_id());
    EXPECT_NE(rec.threads[0], network->WorkerThreadId());
    EXPECT_EQ(ad->Network(), "NetA");
}

TEST_F(AdsTest, LoadFailuresReportTheirCode) {
    struct Case {
        AdLoadMode mode;
        double fillRate;
        AdErrorCode code;
    };
    // In the first two rows the mode forces the failure although the fill rate is 1.0. In the
    // third the rate of 0.0 decides, and it reports the same NoFill code.
    const Case cases[] = {
        {AdLoadMode::NoFill, 1.0, AdErrorCode::NoFill},
        {AdLoadMode::NetworkError, 1.0, AdErrorCode::NetworkError},
        {AdLoadMode::ByFillRate, 0.0, AdErrorCode::NoFill},
    };
    for (const Case& c : cases) {
        network->Settings().loadMode = c.mode;
        network->Settings().fillRate = c.fillRate;
        Recorder rec;
        auto ad = network->CreateAd(AdFormat::Rewarded, "unit-1", rec.Callbacks());
        ad->Load();
        ASSERT_TRUE(PumpUntil([&] { return rec.Has("failedToLoad"); }));
        EXPECT_EQ(rec.lastError.code, c.code);
        // A failed load puts the ad back to Idle instead of leaving it in Loading.
        EXPECT_EQ(ad->State(), AdState::Idle);
        // Showing what never loaded fails to show.
        ad->Show();
        ASSERT_TRUE(PumpUntil([&] { return rec.Has("failedToShow"); }));
        EXPECT_EQ(rec.lastError.code, AdErrorCode::NotReady);
    }
}

TEST_F(AdsTest, LoadsBeforeInitialisationFail) {
    // Uses its own network, which is never initialised, instead of the fixture's. The failure
    // still arrives by callback and so has to be pumped for.
    SimulatedAdNetwork cold;
    Recorder rec;
    auto ad = cold.CreateAd(AdFormat::Interstitial, "unit", rec.Callbacks());
    ad->Load();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("failedToLoad"); }));
    EXPECT_EQ(rec.lastError.code, AdErrorCode::NotInitialized);
}

TEST_F(AdsTest, FillRateFollowsTheSeed) {
    network->Settings().fillRate = 0.5;
    int filled = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
        Recorder rec;
        auto ad = network->CreateAd(AdFormat::Interstitial, "unit", rec.Callbacks());
        ad->Load();
        // Either outcome ends the wait, since which one comes is not known beforehand. At a rate
        // of 0.5 about 20 of the 40 loads should fill; asking for more than 5 each way leaves wide
        // room for the draws.
        ASSERT_TRUE(PumpUntil([&] { return !rec.calls.empty(); }));
        (rec.Has("loaded") ? filled : failed) += 1;
    }
    EXPECT_GT(filled, 5);
    EXPECT_GT(failed, 5);
}

TEST_F(AdsTest, RewardedPaysOnlyWhenItRunsToItsEnd) {
    Recorder rec;
    auto ad = LoadedAd(AdFormat::Rewarded, rec);
    ad->Show();
    EXPECT_EQ(ad->State(), AdState::Showing);
    EXPECT_TRUE(network->IsShowingFullScreen());
    // Payment comes with the impression at the start and the reward after 0.05 s, so waiting for
    // the payment stops the test between the two.
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("paid"); }));
    EXPECT_FALSE(rec.Has("reward")); // on screen, not yet watched
    EXPECT_EQ(rec.paid.platform, "TestMediation");
    EXPECT_EQ(rec.paid.network, "NetA");
    EXPECT_DOUBLE_EQ(rec.paid.revenue, 0.004);
    EXPECT_EQ(rec.paid.currency, "USD");

    ASSERT_TRUE(PumpUntil([&] { return rec.Has("closed"); }));
    // The reward comes before closed, so whoever acts on closed can already know whether it was
    // earned.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"loaded", "opened", "impression", "paid", "reward", "closed"}));
    EXPECT_EQ(rec.reward.type, "Coins");
    EXPECT_DOUBLE_EQ(rec.reward.amount, 5);
    for (auto id : rec.threads) EXPECT_EQ(id, std::this_thread::get_id());
    // Used up: it must be loaded again.
    EXPECT_EQ(ad->State(), AdState::Idle);
    EXPECT_FALSE(network->IsShowingFullScreen());
}

TEST_F(AdsTest, RewardedClosedEarlyPaysNothing) {
    Recorder rec;
    auto ad = LoadedAd(AdFormat::Rewarded, rec);
    ad->Show();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("opened"); }));
    ad->Close();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("closed"); }));
    test::PumpFor(0.08); // past the video's length
    EXPECT_FALSE(rec.Has("reward"));
    // A timer left over from the full length would show up here as a second closed.
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "closed"), 1);
}

TEST_F(AdsTest, InterstitialNeverPaysAReward) {
    Recorder rec;
    auto ad = LoadedAd(AdFormat::Interstitial, rec);
    ad->Show();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("closed"); }));
    EXPECT_FALSE(rec.Has("reward"));
}

TEST_F(AdsTest, ShowFailuresReportAndUseTheAdUp) {
    Recorder first, second;
    auto a = LoadedAd(AdFormat::Interstitial, first);
    auto b = LoadedAd(AdFormat::Rewarded, second);
    a->Show();
    b->Show(); // one full-screen ad at a time
    ASSERT_TRUE(PumpUntil([&] { return second.Has("failedToShow"); }));
    EXPECT_EQ(second.lastError.code, AdErrorCode::AlreadyShowing);
    // Being turned away because another ad is on screen does not use b up; it stays loaded and can
    // be shown again. The forced failure below does use it up.
    EXPECT_TRUE(b->IsLoaded());
    // The first ad must leave the screen before b is tried again, or b could be turned away for
    // the same reason as before.
    ASSERT_TRUE(PumpUntil([&] { return first.Has("closed"); }));

    network->Settings().failToShow = true;
    b->Show();
    // Waits for the error code and not for the name: second already holds a failedToShow from the
    // first attempt, so Has would be true at once.
    ASSERT_TRUE(PumpUntil([&] { return second.lastError.code == AdErrorCode::ShowFailed; }));
    EXPECT_EQ(b->State(), AdState::Idle);
    EXPECT_FALSE(second.Has("opened"));
}

// A presenter that holds the ad until the test says how it ends.
struct HeldPresenter : AdPresenter {
    // shown[i] and handles[i] belong to the same presentation. Present only stores them, so the ad
    // stays on screen until a test uses its handle.
    std::vector<AdPresentation> shown;
    std::vector<AdShowHandle> handles;
    int withdrawn = 0;
    void Present(const AdPresentation& ad, AdShowHandle handle) override {
        shown.push_back(ad);
        handles.push_back(handle);
    }
    void Withdraw(const AdPresentation&) override { ++withdrawn; }
};

TEST_F(AdsTest, APresenterDecidesWhenTheAdEnds) {
    HeldPresenter presenter;
    network->SetPresenter(&presenter);
    Recorder rec;
    auto ad = LoadedAd(AdFormat::Rewarded, rec);
    ad->Show();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].rewarded);
    EXPECT_DOUBLE_EQ(presenter.shown[0].durationSeconds, 0.05);
    test::PumpFor(0.1); // past its length: the presenter, not the clock, ends it
    EXPECT_EQ(ad->State(), AdState::Showing);
    EXPECT_TRUE(presenter.handles[0].Active());
    presenter.handles[0].Complete();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("closed"); }));
    EXPECT_TRUE(rec.Has("reward"));
    EXPECT_FALSE(presenter.handles[0].Active());
    presenter.handles[0].Complete(); // a second end is harmless
    // Gives a second reward time to arrive before the rewards are counted.
    test::PumpFor(0.01);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "reward"), 1);

    // The viewer closing it early through the presenter pays nothing.
    Recorder again;
    auto next = LoadedAd(AdFormat::Rewarded, again);
    next->Show();
    // The last handle belongs to the second ad; the first one is already spent.
    presenter.handles.back().Close();
    ASSERT_TRUE(PumpUntil([&] { return again.Has("closed"); }));
    EXPECT_FALSE(again.Has("reward"));
    // Both ads were ended by the presenter itself, so the network never had to withdraw one.
    EXPECT_EQ(presenter.withdrawn, 0);
    // The network outlives this local presenter, so its pointer must be cleared before the test
    // returns.
    network->SetPresenter(nullptr);
}

TEST_F(AdsTest, DestroyedAdsReportNothingMore) {
    Recorder rec;
    auto ad = network->CreateAd(AdFormat::Interstitial, "unit", rec.Callbacks());
    ad->Load();
    ad->Destroy();
    // Three times the load latency: the fill would have come by now if Destroy had not silenced
    // it.
    test::PumpFor(0.03);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(ad->State(), AdState::Destroyed);

    // Destroying one from its own callback is safe.
    Recorder inside;
    std::shared_ptr<Ad> self;
    AdCallbacks cb = inside.Callbacks();
    // Destroys the ad and drops the test's own pointer to it while the ad's callback is still
    // running. After this neither impression, paid nor closed may follow.
    cb.onOpened = [&] {
        inside.Note("opened");
        self->Destroy();
        self.reset();
    };
    self = network->CreateAd(AdFormat::AppOpen, "unit", cb);
    self->Load();
    ASSERT_TRUE(PumpUntil([&] { return inside.Has("loaded"); }));
    self->Show();
    test::PumpFor(0.05);
    EXPECT_EQ(inside.calls, (std::vector<std::string>{"loaded", "opened"}));
    // Destroying an ad that is on screen must also free the screen for the next one.
    EXPECT_FALSE(network->IsShowingFullScreen());
}

TEST_F(AdsTest, BannersShowWhenLoadedUnlessHidden) {
    Recorder rec;
    auto banner = network->CreateAd(AdFormat::Banner, "banner", rec.Callbacks());
    banner->SetPosition(0);
    banner->SetSize(AdSize::AnchoredAdaptive(400));
    banner->Load();
    // No Show was called: a banner goes on screen by itself once loaded, and the payment tells
    // that it was counted.
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("paid"); }));
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->Position(), 0);
    EXPECT_EQ(banner->Size().width, 400);
    EXPECT_EQ(banner->Size().height, 60);

    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
    // Hide changes only visibility, so Show can bring the banner back without another Load.
    EXPECT_TRUE(banner->IsLoaded());
    banner->Show();
    EXPECT_TRUE(banner->IsVisible());

    // A banner hidden before it loads stays hidden and counts no impression.
    Recorder rect;
    auto box = network->CreateAd(AdFormat::MediumRectangle, "rect", rect.Callbacks());
    EXPECT_EQ(box->Size().height, 250);
    box->Hide();
    box->Load();
    ASSERT_TRUE(PumpUntil([&] { return rect.Has("loaded"); }));
    // An impression would come after loaded, so the test pumps a little longer before ruling it
    // out.
    test::PumpFor(0.01);
    EXPECT_FALSE(rect.Has("impression"));
    EXPECT_FALSE(box->IsVisible());
}

TEST_F(AdsTest, AnAdOutlivingItsNetworkStaysSafe) {
    Recorder rec;
    auto ad = LoadedAd(AdFormat::Interstitial, rec);
    // The network goes while the ad is loaded. The ad must still run its show through to closed,
    // so it may not depend on the network object being alive.
    network.reset();
    ad->Show();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has("closed"); }));
}

} // namespace
} // namespace qm
