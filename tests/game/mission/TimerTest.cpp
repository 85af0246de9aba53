/*
 * Checks the mission countdown from its text format to the lost mission at the end. Load starts a
 * level with a time limit in seconds, Run moves the game time on, and the tests then read the
 * timer, the mission's state in gc and the screen in ui. The later tests cover the two cases where
 * the countdown must hold back: a bullet camera still playing and a paused game.
 */
#include "HudFixture.h"

namespace qm::test {
namespace {

class Countdown : public HudFixture {};

TEST(CountdownText, MinutesAndTwoDigitSeconds) {
    // Part seconds are dropped, not rounded, so 59.9 shows 0:59 and never 0:60; anything below
    // zero shows 0:00.
    const std::pair<float, const char*> cases[] = {{65.f, "1:05"}, {5.f, "0:05"}, {75.f, "1:15"}, {60.f, "1:00"},
                                                   {59.9f, "0:59"}, {0.f, "0:00"}, {-0.4f, "0:00"}, {600.f, "10:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(Timer::Format(s), text) << s;
}

TEST_F(Countdown, NoLimitStartsNothing) {
    Load(HudLevel(0));
    timer->OnStart(0);
    timer->OnStart(-5);
    Run(5.f);
    EXPECT_FALSE(timer->myRect->gameObject().activeSelf());
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_FALSE(gc->IsGameEnd());
}

TEST_F(Countdown, PopsUpCountsAndSettles) {
    Load(HudLevel(65));
    RectTransform* rect = timer->myRect.get();
    EXPECT_TRUE(rect->gameObject().activeInHierarchy());
    EXPECT_EQ(timer->time->text(), "1:05");
    Run(4.f);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_NEAR(rect->anchoredPosition().x, timer->targetPosition.x, 1.f);
    EXPECT_NEAR(rect->transform().localScale().x, 1.f, 0.05f);
    EXPECT_EQ(timer->time->text(), "1:01"); // counting began 0.5 s after the start
}

TEST_F(Countdown, TimeOutLosesTheMissionSoonAfter) {
    Load(HudLevel(2));
    // Counting begins 0.5 s in; the limit is reached 2 s later; the next tick runs the end
    // animation and the mission ends 1.5 s after it.
    Run(0.5f + 2.f + 0.4f);
    EXPECT_FALSE(timer->IsEnded());
    Run(0.7f);
    EXPECT_TRUE(timer->IsEnded());
    EXPECT_EQ(timer->time->text(), "END");
    EXPECT_TRUE(gc->IsGameEnd());
    EXPECT_FALSE(gc->IsGameWin);
    // The mission is already decided here, but the end screen follows only after the 1.5 s wait.
    EXPECT_EQ(ui->current, ScreenName::HUD);
    Run(1.6f);
    EXPECT_EQ(ui->current, ScreenName::End);
}

TEST_F(Countdown, TimeOutDuringTheBulletCameraLeavesTheEndingToTheShot) {
    GamePlayScene::Parts parts;
    parts.bulletCamera = false;
    parts.extra = [](Scene& s, GameController::Services& services) {
        auto* bullet = s.Create("BulletCamera")->AddComponent<FakeBulletCamera>();
        // The shot never finishes in this test, so the timer may stop counting but must not decide
        // the mission.
        bullet->playing = true;
        services.actionCamera = bullet;
    };
    Load(HudLevel(2), parts);
    Run(6.f);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_FALSE(timer->IsEnded());
    EXPECT_FALSE(gc->IsGameEnd());
}

TEST_F(Countdown, StandsStillWhilePaused) {
    Load(HudLevel(30));
    Run(2.f);
    const std::string before = timer->time->text();
    ui->OnPauseButton();
    Run(10.f);
    EXPECT_EQ(timer->time->text(), before);
    ui->OnResumeButton();
    // 31 s is more than what was left of the 30, so the resumed count has to reach its end.
    Run(31.f);
    EXPECT_TRUE(gc->IsGameEnd());
}

} // namespace
} // namespace qm::test
