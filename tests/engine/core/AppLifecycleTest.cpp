// Whether the application is in front of the player: one pause when it leaves, one
// foreground when it is back, however the window's focus and minimised state interleave.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/AppLifecycle.h>

namespace qm {
namespace {

TEST(AppLifecycleTest, LeavingAndComingBackAreEachAnnouncedOnce) {
    AppLifecycle app;
    EXPECT_EQ(AppLifecycle::Current(), &app);
    std::vector<std::string> seen;
    Subscription p = app.paused.Subscribe([&] { seen.push_back("paused"); });
    Subscription f = app.foreground.Subscribe([&] { seen.push_back("foreground"); });
    EXPECT_TRUE(app.InForeground());

    app.SetFocused(true); // already there: nothing
    app.SetFocused(false);
    app.SetMinimized(true); // still away: no second pause
    app.SetMinimized(false);
    EXPECT_FALSE(app.InForeground()) << "restored but without the focus";
    app.SetFocused(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "foreground"}));

    seen.clear();
    app.SetMinimized(true); // a phone's app switcher: minimised with the focus kept
    app.SetMinimized(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "foreground"}));
}

TEST(AppLifecycleTest, TheLatestLifecycleIsCurrentUntilItGoes) {
    EXPECT_EQ(AppLifecycle::Current(), nullptr);
    {
        AppLifecycle outer;
        {
            AppLifecycle inner;
            EXPECT_EQ(AppLifecycle::Current(), &inner);
        }
        EXPECT_EQ(AppLifecycle::Current(), &outer);
    }
    EXPECT_EQ(AppLifecycle::Current(), nullptr);
}

} // namespace
} // namespace qm
