/*
 * Builds StandInPlatform objects and checks that services reached through them work together, and
 * that Platform::Current() names the right platform. Service requests answer later through
 * callbacks, so a test that makes one pumps the main thread until a captured flag or optional is
 * filled, and only then looks at the result. The dependency check is brought to its answer before
 * analytics or remote config is used. Scratch folders are declared before the platform, so they
 * are removed after it is destroyed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <platform/StandInPlatform.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

using test::PumpUntil;

TEST(PlatformTest, OwnsEveryServiceAndWritesAnalyticsToTheProfileFolder) {
    test::ScratchFolder folder;
    PlatformSettings settings;
    settings.dependencies.latencySeconds = 0.001;
    StandInPlatform platform(folder.str(), settings);
    ASSERT_TRUE(Platform::Exists());
    EXPECT_EQ(&Platform::Current(), &platform);

    bool checked = false;
    platform.dependencies().CheckAndFixDependenciesAsync([&](DependencyStatus) { checked = true; });
    ASSERT_TRUE(PumpUntil([&] { return checked; }));
    ASSERT_TRUE(platform.eventLog().Initialize());
    platform.eventLog().LogEvent("Internet_Available");
    platform.designEvents().NewDesignEvent("Screen_MainMenu");
    platform.progression().ProgressionEvent(ProgressionType::Completed, "Mode_0", "Level_3");

    // One event went to each service, so each file must hold exactly one line. Parsing runs with
    // exceptions off, so bad JSON shows up as a discarded value.
    for (const char* file : {"analytics-eventlog.jsonl", "analytics-design.jsonl", "analytics-progression.jsonl"}) {
        SCOPED_TRACE(file);
        const auto lines = test::ReadLines(folder.File(file));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FALSE(nlohmann::json::parse(lines[0], nullptr, false).is_discarded());
    }
    EXPECT_EQ(platform.mediation().Name(), "SimulatedMediation");
    EXPECT_EQ(platform.directAds().Name(), "SimulatedDirect");
}

TEST(PlatformTest, RemoteSettingsFollowTheDeviceNetwork) {
    test::ScratchFolder folder;
    folder.Write("remote.json", R"({"AdsON": false})");
    PlatformSettings settings;
    settings.dependencies.latencySeconds = 0.001;
    settings.remoteConfig.latencySeconds = 0.001;
    settings.remoteConfig.valuesFile = folder.File("remote.json");
    settings.reachability = NetworkReachability::NotReachable;
    StandInPlatform platform("", settings);

    bool checked = false;
    platform.dependencies().CheckAndFixDependenciesAsync([&](DependencyStatus) { checked = true; });
    ASSERT_TRUE(PumpUntil([&] { return checked; }));

    std::optional<TaskOutcome> got;
    platform.remoteConfig().FetchAsync(std::chrono::seconds(0), [&](TaskOutcome o) { got = o; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, TaskOutcome::Faulted);

    platform.reachability().SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Without the reset, got would still hold Faulted and the next pump would return at once.
    got.reset();
    platform.remoteConfig().FetchAsync(std::chrono::seconds(0), [&](TaskOutcome o) { got = o; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, TaskOutcome::Completed);
    // Two fetches but one read: the offline one never reached the server.
    EXPECT_EQ(platform.remoteConfigStandIn().ServerReads(), 1);
}

TEST(PlatformTest, NestedPlatformsRestoreTheOuterOne) {
    StandInPlatform outer("");
    {
        StandInPlatform inner("");
        EXPECT_EQ(&Platform::Current(), &inner);
    }
    EXPECT_EQ(&Platform::Current(), &outer);
}

} // namespace
} // namespace qm
