/*
 * Drives FileRemoteConfigService through its whole cycle of registering defaults, fetching and
 * activating, with a JSON file in a scratch folder playing the server. Values move from static to
 * default to remote, and a fetched value is not readable until it is activated. Answers are posted
 * to the main thread, so the helpers pump its queue until a callback has run. Time comes from the
 * shared Calendar, which tests set and advance to check fetch times, throttling and cache expiry.
 * The last test checks ConfigValue's text conversions without a service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <engine/core/Log.h>
#include <platform/analytics/FileRemoteConfigService.h>
#include <platform/analytics/SimulatedDependencyCheck.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

using test::PumpUntil;

// The four values that also appear in SetUp's file (AdsON, isMediationBanner, adAfterLevel,
// reviewAfterLevel) differ from it, so a reading shows which source it came from. The other two
// are absent there and must stay at their defaults.
const std::map<std::string, ConfigDefault> kDefaults = {
    {"AdsON", true},          {"isMediation", true},         {"isMediationBanner", false},
    {"isAlternateLevelAd", false}, {"adAfterLevel", std::int64_t{0}}, {"reviewAfterLevel", std::int64_t{4}},
};

// Gives each test its own values file and a short latency, and wraps the callback calls in helpers
// that wait. Tests may change settings or rewrite the file before they construct the service.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 4294967301 is 2^32 + 5, chosen because it does not fit in 32 bits.
        folder.Write("remote.json", R"({"AdsON": false, "isMediationBanner": true, "adAfterLevel": 3,
                                        "reviewAfterLevel": 4294967301, "label": "hello", "ratio": 0.25})");
        settings.valuesFile = folder.File("remote.json");
        settings.latencySeconds = 0.005;
    }
    // The calendar and the main-thread queue outlive a test. Resetting one and draining the other
    // keeps a fixed time or a leftover post from reaching the next test.
    void TearDown() override {
        Calendar::Reset();
        MainThread::Drain();
    }

    // Registers the game's defaults and waits for them.
    void Defaults(RemoteConfigService& rc) {
        bool done = false;
        rc.SetDefaultsAsync(kDefaults, [&](TaskOutcome o) {
            EXPECT_EQ(o, TaskOutcome::Completed);
            done = true;
        });
        // On a timeout ASSERT_TRUE leaves only this helper; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(PumpUntil([&] { return done; }));
    }
    // Fetches and waits for the answer.
    TaskOutcome Fetch(RemoteConfigService& rc, std::chrono::seconds expiry = std::chrono::seconds(0)) {
        // The optional tells "no answer yet" apart from any outcome. A timeout records a failure
        // and returns Faulted. The default expiry of zero makes the service ask the server each
        // time.
        std::optional<TaskOutcome> got;
        rc.FetchAsync(expiry, [&](TaskOutcome o) { got = o; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(TaskOutcome::Faulted);
    }
    // Activates and waits; returns whether new values were activated.
    bool Activate(RemoteConfigService& rc) {
        std::optional<bool> got;
        // The task outcome is dropped here; callers learn only whether new values took effect.
        rc.ActivateAsync([&](TaskOutcome, bool activated) { got = activated; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(false);
    }

    test::ScratchFolder folder;
    RemoteConfigSettings settings;
};

TEST_F(RemoteConfigTest, DefaultsReadWithTheirSourceBeforeAnyFetch) {
    // With no dependency check and an empty online predicate the service has nothing to hold it
    // back, as the successful fetches below show.
    FileRemoteConfigService rc(settings, nullptr, {});
    EXPECT_EQ(rc.GetValue("AdsON").Source(), ValueSource::StaticValue);
    EXPECT_FALSE(rc.GetValue("AdsON").BooleanValue()); // static: the type's zero
    Defaults(rc);
    EXPECT_TRUE(rc.GetValue("AdsON").BooleanValue());
    EXPECT_EQ(rc.GetValue("AdsON").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetValue("reviewAfterLevel").LongValue(), 4);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::NoFetchYet);
    EXPECT_EQ(rc.Keys().size(), 6u);
}

TEST_F(RemoteConfigTest, SuccessfulFetchIsUsedOnlyAfterActivation) {
    // A fixed clock lets fetchTime be compared exactly.
    Calendar::Set(test::At(1767225600));
    FileRemoteConfigService rc(settings, nullptr, {});
    Defaults(rc);
    EXPECT_EQ(Fetch(rc), TaskOutcome::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.Info().fetchTime, test::At(1767225600));
    EXPECT_TRUE(rc.GetValue("AdsON").BooleanValue()); // fetched, not yet active

    EXPECT_TRUE(Activate(rc));
    EXPECT_FALSE(rc.GetValue("AdsON").BooleanValue());
    EXPECT_EQ(rc.GetValue("AdsON").Source(), ValueSource::RemoteValue);
    EXPECT_TRUE(rc.GetValue("isMediationBanner").BooleanValue());
    EXPECT_EQ(rc.GetValue("adAfterLevel").LongValue(), 3);
    EXPECT_EQ(rc.GetValue("label").StringValue(), "hello");
    EXPECT_DOUBLE_EQ(rc.GetValue("ratio").DoubleValue(), 0.25);
    // Keys the server did not send keep their defaults.
    EXPECT_TRUE(rc.GetValue("isMediation").BooleanValue());
    EXPECT_EQ(rc.GetValue("isMediation").Source(), ValueSource::DefaultValue);
    // Nothing new: a second activation changes nothing.
    EXPECT_FALSE(Activate(rc));
}

TEST_F(RemoteConfigTest, ARemote64BitValueReadsWhole) {
    FileRemoteConfigService rc(settings, nullptr, {});
    Defaults(rc);
    Fetch(rc);
    Activate(rc);
    const std::int64_t v = rc.GetValue("reviewAfterLevel").LongValue();
    EXPECT_EQ(v, 4294967301LL);
    // Going through uint32 keeps the low 32 bits: 4294967301 - 4294967296 = 5.
    EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)), 5); // what the game keeps
}

TEST_F(RemoteConfigTest, EveryFailedFetchKeepsTheDefaults) {
    // The first four fields after the name set up a case and the expected task outcome; status and
    // reason are what Info() must report afterwards.
    struct Case {
        const char* name;
        FetchMode mode;
        bool online;
        bool withFile;
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // The task outcome and the fetch status are separate answers. In the "pending" case the task
    // completes although the status is still Pending, so Completed alone does not prove that
    // values arrived.
    const Case cases[] = {
        {"fail", FetchMode::Fail, true, true, TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttle", FetchMode::Throttle, true, true, TaskOutcome::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled},
        {"cancel", FetchMode::Cancel, true, true, TaskOutcome::Canceled, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {"pending", FetchMode::Pending, true, true, TaskOutcome::Completed, LastFetchStatus::Pending,
         FetchFailureReason::Invalid},
        {"offline", FetchMode::Serve, false, true, TaskOutcome::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
        {"no values file", FetchMode::Serve, true, false, TaskOutcome::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so the throttle must end exactly 120 seconds after this moment.
        Calendar::Set(test::At(1767225600));
        RemoteConfigSettings s = settings;
        s.mode = c.mode;
        s.throttleSeconds = 120;
        if (!c.withFile) s.valuesFile.clear();
        // Atomic so that the predicate can be called from another thread, and declared before the
        // service so that it outlives it.
        std::atomic<bool> online = c.online;
        FileRemoteConfigService rc(s, nullptr, [&] { return online.load(); });
        Defaults(rc);
        EXPECT_EQ(Fetch(rc), c.outcome);
        const ConfigInfo info = rc.Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        if (c.mode == FetchMode::Throttle) {
            EXPECT_EQ(info.throttledEndTime, test::At(1767225600 + 120));
        }
        // However the fetch ended, there must be nothing to activate, the defaults must still
        // answer and no server read may be counted.
        EXPECT_FALSE(Activate(rc));
        EXPECT_TRUE(rc.GetValue("AdsON").BooleanValue());
        EXPECT_EQ(rc.GetValue("AdsON").Source(), ValueSource::DefaultValue);
        EXPECT_EQ(rc.GetValue("reviewAfterLevel").LongValue(), 4);
        EXPECT_EQ(rc.ServerReads(), 0);
    }
}

TEST_F(RemoteConfigTest, AHangingFetchStaysPendingAndNeverAnswers) {
    settings.mode = FetchMode::Hang;
    FileRemoteConfigService rc(settings, nullptr, {});
    bool answered = false;
    rc.FetchAsync(std::chrono::seconds(0), [&](TaskOutcome) { answered = true; });
    // Fifty milliseconds is ten times the fixture's latency, so a normal answer would have arrived
    // by now.
    test::PumpFor(0.05);
    EXPECT_FALSE(answered);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
}

TEST_F(RemoteConfigTest, AnswersArriveOnTheMainThreadNotTheServiceThread) {
    FileRemoteConfigService rc(settings, nullptr, {});
    std::thread::id fetchThread, activateThread;
    bool fetched = false, activated = false;
    rc.FetchAsync(std::chrono::seconds(0), [&](TaskOutcome) {
        fetchThread = std::this_thread::get_id();
        // By the time the answer arrives, the service already shows the fetch's result.
        EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
        fetched = true;
    });
    // The answer waits for the main thread's queue even when the service is long done.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Nothing has drained the queue since the request, so a true flag here would mean the callback
    // ran on the service's own thread.
    EXPECT_FALSE(fetched);
    ASSERT_TRUE(PumpUntil([&] { return fetched; }));
    rc.ActivateAsync([&](TaskOutcome, bool) {
        activateThread = std::this_thread::get_id();
        activated = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return activated; }));
    EXPECT_EQ(fetchThread, std::this_thread::get_id());
    EXPECT_EQ(activateThread, std::this_thread::get_id());
    // Proves that the service really has a separate thread; otherwise the two checks above would
    // show little.
    EXPECT_NE(fetchThread, rc.WorkerThreadId());
}

TEST_F(RemoteConfigTest, CacheExpiryAvoidsAskingTheServerAgain) {
    Calendar::Set(test::At(1767225600));
    FileRemoteConfigService rc(settings, nullptr, {});
    Fetch(rc);
    EXPECT_EQ(rc.ServerReads(), 1);
    Calendar::Advance(std::chrono::seconds(30));
    EXPECT_EQ(Fetch(rc, std::chrono::seconds(60)), TaskOutcome::Completed); // cached
    EXPECT_EQ(rc.ServerReads(), 1);
    // The age is now 30 + 31 = 61 seconds, just past the 60 allowed. It also shows that the cached
    // answer at 30 seconds did not renew the fetch time, since the age would then be only 31.
    Calendar::Advance(std::chrono::seconds(31));
    Fetch(rc, std::chrono::seconds(60)); // expired
    EXPECT_EQ(rc.ServerReads(), 2);
    Fetch(rc, std::chrono::seconds(0)); // zero: always ask
    EXPECT_EQ(rc.ServerReads(), 3);
}

TEST_F(RemoteConfigTest, UnavailableDependenciesRefuseEveryRequest) {
    // Passed by address, so it must be declared before the service and outlive it.
    SimulatedDependencyCheck deps({DependencyStatus::UnavailableUpdating, 0.0});
    FileRemoteConfigService rc(settings, &deps, {});
    std::optional<TaskOutcome> defaults;
    // The Defaults helper expects Completed, so the refused request is made by hand.
    rc.SetDefaultsAsync(kDefaults, [&](TaskOutcome o) { defaults = o; });
    ASSERT_TRUE(PumpUntil([&] { return defaults.has_value(); }));
    EXPECT_EQ(*defaults, TaskOutcome::Faulted);
    EXPECT_EQ(Fetch(rc), TaskOutcome::Faulted);
    EXPECT_EQ(rc.ServerReads(), 0);
}

TEST_F(RemoteConfigTest, ABrokenValuesFileFailsTheFetch) {
    // Replaces SetUp's file with JSON that is cut off in the middle of a value.
    folder.Write("remote.json", "{\"AdsON\": fal");
    FileRemoteConfigService rc(settings, nullptr, {});
    // Must exist before the fetch to catch the message logged while it fails.
    LogCapture capture;
    EXPECT_EQ(Fetch(rc), TaskOutcome::Faulted);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_TRUE(capture.Contains("not a JSON object"));
}

TEST_F(RemoteConfigTest, DestroyingTheServiceDropsAnswersStillUnderWay) {
    bool answered = false;
    {
        // The inner scope destroys the service after its answer is queued but before anything
        // drains the queue. The flag lives outside, so a callback that still ran in PumpFor would
        // be noticed.
        FileRemoteConfigService rc(settings, nullptr, {});
        rc.FetchAsync(std::chrono::seconds(0), [&](TaskOutcome) { answered = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // answer already queued
    }
    test::PumpFor(0.02);
    EXPECT_FALSE(answered);
}

TEST(ConfigValueTest, TypedReadingsOfText) {
    struct Case {
        const char* text;
        bool b;
        std::int64_t l;
        double d;
    };
    // The boolean reading ignores case and accepts "1", but no other number here counts as true.
    // Numbers may have blanks around them, and "3.0" reads as the integer 3. Text that is not a
    // number gives zero, and so does "1e400", which is too large for a double.
    const Case cases[] = {
        {"true", true, 0, 0},        {"TRUE", true, 0, 0}, {"1", true, 1, 1},
        {"0", false, 0, 0},          {"false", false, 0, 0},
        {"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
        {"-42", false, -42, -42},    {"3.0", false, 3, 3}, {" 7 ", false, 7, 7},
        {"abc", false, 0, 0},        {"", false, 0, 0},    {"1e400", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(v.BooleanValue(), c.b);
        EXPECT_EQ(v.LongValue(), c.l);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d);
    }
}

} // namespace
} // namespace qm
