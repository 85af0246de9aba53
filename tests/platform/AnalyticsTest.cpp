/*
 * Checks the file-backed analytics services and the dependency check that can gate the event log.
 * A test calls a service and then compares its status, its events in memory and the JSON lines
 * read back from a scratch folder. With a dependency check attached the order is fixed: the check
 * must answer Available, then Initialize must be called, and only then are events accepted. The
 * calendar is set through static calls, so the fixture pins it before each test to make the
 * expected times exact and resets it afterwards.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <engine/core/Log.h>
#include <platform/analytics/FileDesignEventService.h>
#include <platform/analytics/FileEventLogService.h>
#include <platform/analytics/FileProgressionService.h>
#include <platform/analytics/SimulatedDependencyCheck.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

using test::PumpUntil;

class AnalyticsTest : public ::testing::Test {
protected:
    // The extra 250 ms make sure that the milliseconds are written out as well.
    void SetUp() override { Calendar::Set(test::At(1767225600) + std::chrono::milliseconds(250)); } // 2026-01-01
    void TearDown() override {
        Calendar::Reset();
        MainThread::Drain();
    }
    // Runs the dependency check to its answer.
    static DependencyStatus Check(SimulatedDependencyCheck& deps) {
        // An empty optional means that no answer has come yet. If the wait runs out, the EXPECT
        // records a failure and value_or still gives the caller a status to go on with.
        std::optional<DependencyStatus> got;
        deps.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(DependencyStatus::UnavailableOther);
    }
    test::ScratchFolder folder;
};

TEST_F(AnalyticsTest, EventLogRefusesEventsUntilInitialisedAfterAvailableCheck) {
    SimulatedDependencyCheck deps({DependencyStatus::Available, 0.01});
    FileEventLogService log(folder.str(), &deps);
    LogCapture capture;

    // Before the check finished, neither initialisation nor events are possible.
    EXPECT_EQ(log.LogEvent("Screen_Early"), EventStatus::NotReady);
    EXPECT_EQ(log.SetUserProperty("sign_up_method", "Google"), EventStatus::NotReady);
    // A failed Initialize is not final: the same call succeeds below once the check has answered.
    EXPECT_FALSE(log.Initialize());
    EXPECT_TRUE(capture.Contains("Screen_Early refused"));

    EXPECT_EQ(Check(deps), DependencyStatus::Available);
    EXPECT_TRUE(log.Initialize());
    EXPECT_EQ(log.SetUserProperty("sign_up_method", "Google"), EventStatus::Logged);
    EXPECT_EQ(log.LogEvent("Internet_Available"), EventStatus::Logged);

    EXPECT_EQ(log.EventNames(), std::vector<std::string>{"Internet_Available"});
    // The early event and the early user property make two; the failed Initialize is not counted.
    EXPECT_EQ(log.RefusedCount(), 2);
    EXPECT_EQ(log.UserProperty("sign_up_method"), "Google");
    // The refused event never reached the file.
    const auto lines = test::ReadLines(log.Path());
    // The accepted user property adds no line of its own; only the logged event does.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("Screen_Early"), std::string::npos);
}

TEST_F(AnalyticsTest, UnavailableDependenciesKeepTheEventLogOffForGood) {
    SimulatedDependencyCheck deps({DependencyStatus::UnavailableMissing, 0.0});
    FileEventLogService log(folder.str(), &deps);
    EXPECT_EQ(Check(deps), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(std::string(DependencyStatusName(deps.Status())), "UnavailableMissing");
    EXPECT_FALSE(log.Initialize());
    // After a failed check events get the same NotReady status as before any check, so the status
    // alone does not tell the two cases apart.
    EXPECT_EQ(log.LogEvent("Video_Completed"), EventStatus::NotReady);
    EXPECT_TRUE(log.Events().empty());
}

TEST_F(AnalyticsTest, TwoChecksWhileOneRunsGetOneAnswer) {
    SimulatedDependencyCheck deps({DependencyStatus::Available, 0.02});
    int answers = 0;
    deps.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
    deps.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
    // UnavailableOther is also the value before the first answer, so on its own it does not mean
    // that a check has failed.
    EXPECT_EQ(deps.Status(), DependencyStatus::UnavailableOther); // not yet checked
    EXPECT_TRUE(PumpUntil([&] { return answers == 2; }));
    EXPECT_TRUE(deps.IsAvailable());
}

TEST_F(AnalyticsTest, EventsAreAppendedAsReadableJsonLinesWithTheirTime) {
    // With no dependency check there is nothing to wait for, so Initialize succeeds straight away.
    FileEventLogService log(folder.str(), nullptr);
    ASSERT_TRUE(log.Initialize());
    log.LogEvent("Mode_0_Level_3Completed");
    // Moves the pinned clock from 00:00:00.250 to 00:01:01.250, the time expected on the second
    // line.
    Calendar::Advance(std::chrono::seconds(61));
    log.LogEvent("ad_impression", {{"ad_platform", std::string("SimulatedMediation")},
                                   {"value", 0.0025},
                                   {"count", std::int64_t{3}},
                                   {"first", true}});

    // A second service on the same file appends rather than truncates.
    {
        FileEventLogService again(folder.str(), nullptr);
        again.Initialize();
        again.LogEvent("Screen_\"quoted\"\n");
    }

    // The first service is still alive here, so its lines must reach the file as they are logged
    // and not only when it is destroyed.
    const auto lines = test::ReadLines(folder.File("analytics-eventlog.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], "Mode_0_Level_3Completed");
    EXPECT_EQ(first["time"], "2026-01-01T00:00:00.250Z");
    // An event without parameters still carries an empty object, so a reader need not handle a
    // missing key.
    EXPECT_TRUE(first["parameters"].is_object() && first["parameters"].empty());
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["time"], "2026-01-01T00:01:01.250Z");
    EXPECT_EQ(second["parameters"]["ad_platform"], "SimulatedMediation");
    EXPECT_DOUBLE_EQ(second["parameters"]["value"].get<double>(), 0.0025);
    EXPECT_EQ(second["parameters"]["count"], 3);
    EXPECT_EQ(second["parameters"]["first"], true);
    // Quotes and newlines in a name stay inside one line.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "Screen_\"quoted\"\n");
}

TEST_F(AnalyticsTest, DisabledCollectionDropsEvents) {
    FileEventLogService log(folder.str(), nullptr);
    log.Initialize();
    log.SetAnalyticsCollectionEnabled(false);
    EXPECT_EQ(log.LogEvent("Screen_X"), EventStatus::CollectionDisabled);
    log.SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(log.LogEvent("Screen_Y"), EventStatus::Logged);
    // Screen_X does not turn up after collection is enabled again: events refused meanwhile are
    // dropped, not held back for later.
    EXPECT_EQ(log.EventNames(), std::vector<std::string>{"Screen_Y"});
}

TEST_F(AnalyticsTest, DesignAndProgressionServicesRecordEachKindFromCreation) {
    FileDesignEventService design(folder.str());
    FileProgressionService progression(folder.str());
    EXPECT_TRUE(design.IsInitialized());
    EXPECT_TRUE(progression.IsInitialized());

    design.NewDesignEvent("Screen_MainMenu");
    design.NewProgressionEvent(ProgressionStatus::Start, "Mode_1_Level_7");
    design.NewAdEvent(AdEventAction::Show, AdEventType::RewardedVideo, "SimulatedNetworkA", "FreeCash");
    progression.ProgressionEvent(ProgressionType::Started, "Mode_1", "Level_7");

    const auto d = test::ReadLines(folder.File("analytics-design.jsonl"));
    // The three calls on the design service share one file in call order, so d[1] is the
    // progression event and d[2] the ad event. The progression service writes to a file of its
    // own.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(d[0])["parameters"]["kind"], "design");
    const auto prog = nlohmann::json::parse(d[1]);
    EXPECT_EQ(prog["name"], "Mode_1_Level_7");
    EXPECT_EQ(prog["parameters"]["status"], "Start");
    const auto ad = nlohmann::json::parse(d[2]);
    EXPECT_EQ(ad["parameters"]["type"], "RewardedVideo");
    EXPECT_EQ(ad["parameters"]["placement"], "FreeCash");

    const auto p = test::ReadLines(folder.File("analytics-progression.jsonl"));
    ASSERT_EQ(p.size(), 1u);
    const auto pj = nlohmann::json::parse(p[0]);
    EXPECT_EQ(pj["parameters"]["type"], "Started");
    // Here environment and stage stay separate values, whereas the design service was given one
    // joined name.
    EXPECT_EQ(pj["parameters"]["environment"], "Mode_1");
    EXPECT_EQ(pj["parameters"]["stage"], "Level_7");
}

TEST_F(AnalyticsTest, AnUnwritableFolderKeepsEventsInMemory) {
    // A plain file stands where the service expects its folder, so nothing can be created beneath
    // it. Unlike removing write permission, this also works when the tests run as root.
    folder.Write("blocker", "not a folder");
    LogCapture capture;
    FileDesignEventService design(folder.File("blocker"));
    design.NewDesignEvent("Screen_X");
    // The event must survive in memory although it could not be written, and the log must say so.
    EXPECT_EQ(design.Events().size(), 1u);
    EXPECT_TRUE(capture.Contains("kept in memory"));
}

} // namespace
} // namespace qm
