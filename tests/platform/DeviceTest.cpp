/*
 * Checks the services that stand in for a device: vibration, toasts, opening addresses, memory
 * size, reachability, quitting, the safe area and the Wi-Fi screen. Several of them record what
 * they were asked, and the tests read that record back. The services are driven directly, except
 * where a whole platform is attached to an Engine to see that its frames age the toasts. Two tests
 * touch the real system: one runs a launcher script from a scratch folder, the other reads
 * /proc/meminfo and so needs Linux.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <platform/StandInPlatform.h>
#include <platform/device/DeviceMemory.h>
#include <platform/device/QuitRequest.h>
#include <platform/device/Reachability.h>
#include <platform/device/SafeArea.h>
#include <platform/device/ToastQueue.h>
#include <platform/device/UrlOpener.h>
#include <platform/device/Vibrator.h>
#include <platform/device/WifiSettingsScreen.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

TEST(VibratorTest, RecordsWhatWasAskedForWhenPresent) {
    Vibrator v;
    v.Vibrate(30);
    v.Vibrate(10);
    v.Vibrate(0); // nothing to do
    v.Vibrate({0, 100, 50, 100}, 2);
    v.Vibrate({0, 100}, 5); // repeat index past the end plays once
    // Five calls leave four entries, because a vibration of 0 is not recorded; entry 2 is
    // therefore the first pattern.
    ASSERT_EQ(v.History().size(), 4u);
    EXPECT_EQ(v.History()[0].pattern, std::vector<std::int64_t>{30});
    EXPECT_TRUE(v.History()[2].isPattern);
    EXPECT_EQ(v.History()[2].repeat, 2);
    EXPECT_EQ(v.History()[3].repeat, -1);
    // 30 + 10: the total counts the plain vibrations and leaves the patterns out.
    EXPECT_EQ(v.TotalMilliseconds(), 40);

    // Without a vibrator a request is dropped and leaves no record.
    Vibrator none({false});
    none.Vibrate(30);
    EXPECT_FALSE(none.HasVibrator());
    EXPECT_TRUE(none.History().empty());
}

TEST(ToastQueueTest, ShowsOneAfterAnotherForTheirDurations) {
    // Short toasts last 2 s, long ones 3.5 s, and at most two wait behind the one shown.
    ToastQueue toasts({2.0f, 3.5f, 2});
    EXPECT_FALSE(toasts.Current());
    toasts.Show("Reward is not Loaded yet");
    toasts.Show("Video ad not available at this time", ToastLength::Long);
    toasts.Show("");
    ASSERT_TRUE(toasts.Current());
    EXPECT_EQ(toasts.Current()->text, "Reward is not Loaded yet");
    // The empty text was not queued, so only the second toast waits.
    EXPECT_EQ(toasts.Waiting(), 1);
    toasts.Update(1.5f);
    EXPECT_FLOAT_EQ(toasts.Current()->remaining, 0.5f);
    toasts.Update(1.0f); // the rest of this frame goes to the next toast
    EXPECT_EQ(toasts.Current()->text, "Video ad not available at this time");
    // The first toast had 0.5 s left, so 0.5 s of the 1.0 s step carries over and takes the long
    // toast from 3.5 to 3.0.
    EXPECT_FLOAT_EQ(toasts.Current()->remaining, 3.0f);
    toasts.Update(3.0f);
    EXPECT_FALSE(toasts.Current());

    // Past the waiting limit the oldest waiting toast gives way; the shown one stays.
    for (const char* t : {"a", "b", "c", "d"}) toasts.Show(t);
    EXPECT_EQ(toasts.Current()->text, "a");
    // With a on screen there is room for two of b, c and d. The oldest, b, is dropped, so c
    // follows a.
    EXPECT_EQ(toasts.Waiting(), 2);
    toasts.Update(2.0f);
    EXPECT_EQ(toasts.Current()->text, "c");
    // The two toasts from before and these four: b counts although it was never shown, the empty
    // text does not.
    EXPECT_EQ(toasts.History().size(), 6u);
}

TEST(ToastQueueTest, ThePlatformAgesToastsInRealFrameTime) {
    Engine engine;
    StandInPlatform platform("");
    platform.Attach(engine);
    platform.toasts().Show("hello");
    Time::SetTimeScale(0); // a paused game still times its toasts
    engine.RunFrames(60);
    ASSERT_TRUE(platform.toasts().Current());
    EXPECT_NEAR(platform.toasts().Current()->remaining, 1.0f, 0.05f);
    // At 60 frames a second, 70 frames last about 1.17 s, more than the 1.0 s that remains.
    engine.RunFrames(70);
    EXPECT_FALSE(platform.toasts().Current());
    // The time scale is set through a static call and not on this engine, so it is put back for
    // the tests that follow.
    Time::SetTimeScale(1);
}

TEST(UrlOpenerTest, OnlyPlainWebAddressesAreAccepted) {
    // By default nothing is launched, so an accepted address is only recorded.
    UrlOpener opener;
    struct Case {
        const char* url;
        UrlOpenStatus status;
    };
    // The scheme is compared without regard to case. A web scheme alone is not enough: a space, a
    // newline or a missing host after it also gets the address refused.
    const Case cases[] = {
        {"https://example.com/privacy", UrlOpenStatus::Recorded},
        {"HTTP://example.com", UrlOpenStatus::Recorded},
        {"market://details?id=com.example", UrlOpenStatus::Refused},
        {"file:///etc/passwd", UrlOpenStatus::Refused},
        {"javascript:alert(1)", UrlOpenStatus::Refused},
        {"-e https://example.com", UrlOpenStatus::Refused},
        {"https://example.com/a b", UrlOpenStatus::Refused},
        {"https://example.com/\n--help", UrlOpenStatus::Refused},
        {"https://", UrlOpenStatus::Refused},
        {"", UrlOpenStatus::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(opener.OpenURL(c.url), c.status);
    }
    // Refused addresses are recorded too, so the requests line up with the rows of the table.
    ASSERT_EQ(opener.Requests().size(), std::size(cases));
    EXPECT_EQ(opener.Requests()[2].url, "market://details?id=com.example");
}

TEST(UrlOpenerTest, TheLauncherGetsTheAddressAsOneArgumentAndNothingElseRuns) {
    test::ScratchFolder folder;
    const std::string out = folder.File("opened.txt");
    const std::string launcher = folder.File("launcher.sh");
    // The script appends its argument count and its first argument, so an address passed whole as
    // one argument reads "1|address".
    folder.Write("launcher.sh", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + out + "'\n");
    ::chmod(launcher.c_str(), 0755);

    UrlOpener opener({true, launcher});
    // Holds characters that a shell would act on but no space, so it is accepted as an address. It
    // must reach the launcher unchanged.
    const std::string tricky = "https://example.com/?q=$(touch%20" + folder.File("pwned") + ")&a=`id`;b";
    EXPECT_EQ(opener.OpenURL(tricky), UrlOpenStatus::Launched);
    EXPECT_EQ(opener.OpenURL("ftp://example.com"), UrlOpenStatus::Refused);
    EXPECT_EQ(opener.OpenURL("market://details?id=x"), UrlOpenStatus::Refused);

    // The launcher runs on its own after OpenURL has returned, so its output has to be waited for.
    ASSERT_TRUE(test::PumpUntil([&] { return !test::ReadLines(out).empty(); }));
    test::PumpFor(0.1); // give a wrongly started second launcher time to show up
    const auto lines = test::ReadLines(out);
    // A single line also shows that neither refused address started the launcher.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1|" + tricky);
    EXPECT_FALSE(std::filesystem::exists(folder.File("pwned")));

    // A launcher that is not there leaves the request recorded only.
    UrlOpener missing({true, "no-such-launcher-qm"});
    EXPECT_EQ(missing.OpenURL("https://example.com"), UrlOpenStatus::Recorded);
}

TEST(DeviceMemoryTest, ReportsTheSystemsMemoryOrTheOverride) {
    // SDL's figure is the system's total memory: on Linux the MemTotal of /proc/meminfo.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
    meminfo >> kb;
    ASSERT_GT(kb, 0);
    DeviceMemory real;
    // meminfo counts in kB and SystemMemorySize in megabytes, hence the division by 1024; a
    // difference of 2% is allowed.
    EXPECT_NEAR(real.SystemMemorySize(), kb / 1024.0, kb / 1024.0 * 0.02);
    DeviceMemory small({3500});
    EXPECT_EQ(small.SystemMemorySize(), 3500);
    // A negative override removes the earlier one, and the system's own figure shows again.
    small.SetOverride(-1);
    EXPECT_EQ(small.SystemMemorySize(), real.SystemMemorySize());
    small.SetOverride(6000);
    EXPECT_EQ(small.SystemMemorySize(), 6000);
}

TEST(ReachabilityTest, ChangesAreSeenAndAnnounced) {
    Reachability r;
    EXPECT_EQ(r.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<NetworkReachability> seen;
    auto sub = r.Changed().Subscribe([&](NetworkReachability n) { seen.push_back(n); });
    r.SetInternetReachability(NetworkReachability::NotReachable);
    // Setting the value it already has announces nothing, so three calls give two entries.
    r.SetInternetReachability(NetworkReachability::NotReachable);
    r.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(r.IsReachable());
    EXPECT_EQ(seen, (std::vector<NetworkReachability>{NetworkReachability::NotReachable,
                                                      NetworkReachability::ReachableViaCarrierDataNetwork}));
}

TEST(DeviceServicesTest, QuitSafeAreaAndWifiScreen) {
    QuitRequest quit;
    int raised = 0;
    auto sub = quit.Requested().Subscribe([&](int) { ++raised; });
    quit.Quit(3);
    // The first request wins: a second one neither changes the exit code nor raises the event
    // again.
    quit.Quit(7);
    EXPECT_TRUE(quit.IsQuitRequested());
    EXPECT_EQ(quit.ExitCode(), 3);
    EXPECT_EQ(raised, 1);

    // The insets come off both sides: the width is 1920 - 80 - 40 = 1800 and the height 1080 - 0 -
    // 20 = 1060.
    SafeArea area({80, 0, 40, 20, 2.5f});
    const SafeRect rect = area.Rect(1920, 1080);
    EXPECT_FLOAT_EQ(rect.x, 80);
    EXPECT_FLOAT_EQ(rect.width, 1800);
    EXPECT_FLOAT_EQ(rect.height, 1060);
    EXPECT_FLOAT_EQ(area.DeviceScale(), 2.5f);
    // 1920 - 2000 would be negative, so the width is held at 0. In the same way a scale of 0 is
    // replaced by 1.
    EXPECT_FLOAT_EQ(SafeArea({2000, 0, 0, 0, 0}).Rect(1920, 1080).width, 0);
    EXPECT_FLOAT_EQ(SafeArea({0, 0, 0, 0, 0}).DeviceScale(), 1);

    LogCapture capture;
    WifiSettingsScreen wifi;
    EXPECT_TRUE(wifi.Open());
    EXPECT_EQ(wifi.OpenCount(), 1);
    EXPECT_TRUE(capture.Contains("android.settings.WIFI_SETTINGS"));
    wifi.SetAvailable(false);
    EXPECT_FALSE(wifi.Open());
    // Only a successful Open is counted.
    EXPECT_EQ(wifi.OpenCount(), 1);
}

} // namespace
} // namespace qm
