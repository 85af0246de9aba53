/*
 * Checks the daily reward from its time arithmetic up to the pop-up that pays it out. The time and
 * step of the last reward are stored values; the clock component weighs them against the
 * calendar's current time to decide whether a reward is due and which step comes next. The pop-up
 * claims through that clock and pays according to the picture it shows. The clock checks as it is
 * created, so a test sets the stored time and the calendar first, and calls Check after moving the
 * calendar later.
 */
#include "RewardsFixture.h"

#include <algorithm>

#include <engine/core/Calendar.h>
#include <engine/prefs/PrefStore.h>
#include <game/data/Card.h>
#include <game/data/CardType.h>
#include <game/rewards/DailyReward.h>
#include <game/rewards/DailyRewardClaim.h>
#include <game/rewards/detail/DayClock.h>

namespace qm::test {
namespace {

using namespace std::chrono_literals;

class DayClockTest : public RewardsFixture {};

// The time left runs to the next midnight, so 18:30:15 leaves 05:29:45. Midnight itself belongs to
// the day it opens and gives a full 24:00:00, not zero.
TEST_F(DayClockTest, CountdownToMidnight) {
    const struct {
        int h, m, s;
        const char* left;
    } cases[] = {{10, 0, 0, "14:00:00"}, {23, 59, 59, "00:00:01"}, {18, 30, 15, "05:29:45"}, {0, 0, 0, "24:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(detail::Countdown(detail::UntilMidnight(Local(2024, 3, 5, c.h, c.m, c.s))), c.left) << c.h << ":" << c.m;
    // A moment already past shows as zero instead of a negative time.
    EXPECT_EQ(detail::Countdown(-5s), "00:00:00");
}

TEST_F(DayClockTest, RoundTripTextKeepsTheOffsetAndReadsBack) {
    // The sign in a POSIX zone string counts westward, so CET-1 is one hour ahead of UTC and the
    // text ends in +01:00. The zone has to be set before Local turns a wall time into a moment.
    SetZone("CET-1");
    const auto t = Local(2024, 3, 5, 23, 50) + 1234567ns;
    const std::string text = detail::RoundTripText(t);
    EXPECT_EQ(text, "2024-03-05T23:50:00.0012345+01:00");
    const auto back = detail::ParseRoundTrip(text);
    ASSERT_TRUE(back);
    // The text has seven fraction digits, and the rest is cut, not rounded: 1234567 ns is 12345.67
    // steps of 100 ns and is written as 0012345, which loses 67 ns.
    EXPECT_EQ(*back, t - 67ns); // kept to 100 ns
    // The same moment written elsewhere reads as the same moment.
    EXPECT_EQ(detail::ParseRoundTrip("2024-03-05T22:50:00Z"), Local(2024, 3, 5, 23, 50));
    EXPECT_EQ(detail::ParseRoundTrip("2024-03-05T17:50:00-05:00"), Local(2024, 3, 5, 23, 50));
}

TEST_F(DayClockTest, RefusesWhatIsNotADateTime) {
    // Among the refused: days the month lacks, hour 24, a space in place of the T, a point with no
    // digits after it, a one-digit offset hour, trailing text, and ten fraction digits.
    for (const char* text : {"", "yesterday", "2024-02-30T10:00:00Z", "2023-02-29T10:00:00Z", "2024-03-05T24:00:00Z",
                             "2024-03-05 10:00:00Z", "2024-03-05T10:00:00.Z", "2024-03-05T10:00:00+1:00",
                             "2024-03-05T10:00:00Zjunk", "2024-03-05T10:00:00.1234567890Z", "20x4-03-05T10:00:00Z"})
        EXPECT_FALSE(detail::ParseRoundTrip(text)) << text;
    EXPECT_TRUE(detail::ParseRoundTrip("2024-02-29T10:00:00Z"));
}

class DailyRewardTest : public RewardsFixture {
protected:
    // The clock as the menu makes it: checking on creation.
    DailyReward& Clock() { return *Make<DailyReward>("DailyReward"); }
    // Claims at "now" and checks again a day later; the step that was paid.
    int ClaimAndWait(DailyReward& clock) {
        // Read before the claim, because the claim and the later check move the index on.
        const int step = clock.RewardIndex;
        EXPECT_TRUE(clock.ClaimPrize());
        Calendar::Advance(24h);
        clock.Check();
        return step;
    }
};

// With no time stored, creating the clock writes the current one, so the first reward comes a day
// later at the earliest. A claim made before that is refused and leaves the step at 0.
TEST_F(DailyRewardTest, FirstRunStoresTheTimeAndOffersNothing) {
    At(2024, 3, 5, 9);
    DailyReward& clock = Clock();
    EXPECT_FALSE(clock.IsAvailable);
    EXPECT_EQ(controller->LastRewardTime(), "2024-03-05T09:00:00.0000000+00:00");
    EXPECT_FALSE(clock.ClaimPrize());
    EXPECT_EQ(controller->LastReward(), 0);
}

// Two rules make a reward due: at least 24 hours between the two times, in either direction, or a
// later calendar day of the same year. From 23:50 to 00:05 is enough in March but not across New
// Year, where the full day must pass.
TEST_F(DailyRewardTest, DueAfterADayOrOnTheNextCalendarDay) {
    const struct {
        Calendar::TimePoint last, now;
        bool due;
    } cases[] = {
        {Local(2024, 3, 5, 9), Local(2024, 3, 6, 9), true},             // 24 hours
        {Local(2024, 3, 5, 9), Local(2024, 3, 6, 8, 59, 59), true},     // the next day, sooner
        {Local(2024, 3, 5, 23, 50), Local(2024, 3, 6, 0, 5), true},     // just past midnight
        {Local(2024, 3, 5, 0, 5), Local(2024, 3, 5, 23, 59), false},    // the same day
        {Local(2024, 12, 31, 23, 50), Local(2025, 1, 1, 0, 5), false},  // a new year waits the day out
        {Local(2024, 12, 31, 23, 50), Local(2025, 1, 1, 23, 50), true},
        {Local(2024, 3, 6, 12), Local(2024, 3, 5, 10), true},           // 26 hours either way
    };
    for (const auto& c : cases) {
        // Both values are in place before Clock() runs, since the check made on creation is the
        // one under test.
        controller->SetLastRewardTime(detail::RoundTripText(c.last));
        Calendar::Set(c.now);
        EXPECT_EQ(Clock().IsAvailable, c.due) << detail::RoundTripText(c.last) << " -> " << detail::RoundTripText(c.now);
    }
}

TEST_F(DailyRewardTest, ASevenStepCycleStartsOverAfterTheSeventhClaim) {
    At(2024, 3, 5, 9);
    DailyReward& clock = Clock();
    Calendar::Advance(24h);
    clock.Check();
    // Seven claims take the index from 0 to 6. The stored step then stays at 7 while the index
    // already reads 0; the next claim pays step 0 and stores 1.
    for (int step = 0; step < DailyReward::kSteps; ++step) EXPECT_EQ(ClaimAndWait(clock), step);
    EXPECT_EQ(controller->LastReward(), 7);
    EXPECT_TRUE(clock.IsAvailable);
    EXPECT_EQ(clock.RewardIndex, 0);
    EXPECT_EQ(ClaimAndWait(clock), 0);
    EXPECT_EQ(controller->LastReward(), 1);
}

TEST_F(DailyRewardTest, AClaimStoresTheTimeSendsItsEventAndIsOnceADay) {
    controller->SetLastRewardTime("2024-03-04T09:00:00.0000000+00:00");
    At(2024, 3, 5, 10);
    DailyReward& clock = Clock();
    ASSERT_TRUE(clock.IsAvailable);
    EXPECT_TRUE(clock.ClaimPrize());
    EXPECT_EQ(controller->LastRewardTime(), "2024-03-05T10:00:00.0000000+00:00");
    EXPECT_EQ(controller->LastReward(), 1);
    EXPECT_FALSE(clock.IsAvailable);
    // The first claim cleared the availability, so the second is refused, stores nothing and sends
    // no further event; the count of one below covers both calls.
    EXPECT_FALSE(clock.ClaimPrize());
    EXPECT_EQ(controller->LastReward(), 1);
    const auto events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Screen_DailyReward"), 1); // the controller's design event
}

// Text that can't be read is treated differently from no text: it isn't replaced by the current
// time, and even years later nothing is offered.
TEST_F(DailyRewardTest, AnUnreadableTimeOffersNothingAndIsKept) {
    controller->SetLastRewardTime("last tuesday");
    At(2030, 1, 1);
    EXPECT_FALSE(Clock().IsAvailable);
    EXPECT_EQ(controller->LastRewardTime(), "last tuesday");
}

TEST_F(DailyRewardTest, AStoredStepOutsideTheCycleReadsAsTheFirst) {
    // Written straight to the preferences to get a value outside 0 to 6.
    PlayerPrefs::SetInt("LastReward", 12);
    controller->SetLastRewardTime("2024-03-04T09:00:00Z");
    At(2024, 3, 5);
    EXPECT_EQ(Clock().RewardIndex, 0);
}

class RewardPopUp : public RewardsFixture {
protected:
    // The pop-up with `pictures` pictures and the clock at `step`, a reward due.
    DailyRewardClaim& PopUp(int pictures, int step) {
        PlayerPrefs::SetInt("LastReward", step);
        controller->SetLastRewardTime("2024-03-04T09:00:00Z");
        At(2024, 3, 5);
        Make<DailyReward>("DailyReward");
        GameObject* root = GameObject::Create("DailyRewardClaim");
        // Inactive while the pictures are added, and left so: opening is up to Show.
        root->SetActive(false);
        auto* claim = root->AddComponent<DailyRewardClaim>();
        for (int i = 0; i < pictures; ++i) {
            GameObject* p = GameObject::Create("Picture" + std::to_string(i));
            p->transform().SetParent(&root->transform());
            claim->rewards.emplace_back(p);
        }
        return *claim;
    }
    // Index of the first active picture, or -1 if none is. Expecting a later index therefore also
    // proves that the earlier pictures were switched off.
    int Shown(const DailyRewardClaim& c) const {
        for (std::size_t i = 0; i < c.rewards.size(); ++i)
            if (c.rewards[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(RewardPopUp, EachStepShowsItsPictureAndPaysItsReward) {
    struct Case {
        int pictures, step, picture, cash, energy;
        bool dinosaur;
    };
    const int cash = controller->Cash();
    // In the last row, step 6 with five pictures wraps to picture 6 % 5 = 1 and pays that
    // picture's 1000 cash, while the stored step still becomes 7. The reward follows the picture,
    // not the step.
    const Case cases[] = {
        {7, 0, 0, cash, 10, false},        {7, 1, 1, cash + 1000, 3, false}, {7, 2, 2, cash + 50, 3, false},
        {7, 3, 3, cash, 3, false},         {7, 4, 4, cash, 3, true},         {7, 5, 5, cash, 3, false},
        {7, 6, 6, cash, 3, false},         {5, 6, 1, cash + 1000, 3, false},
    };
    for (const Case& c : cases) {
        // Earlier rows have paid into the same controller, so the starting values are restored for
        // each row.
        controller->SetCash(cash);
        controller->SetEnergy(3);
        controller->GetCard(CardType::Dinosaur).SetIsUnlocked(false);
        DailyRewardClaim& pop = PopUp(c.pictures, c.step);
        pop.Show();
        ASSERT_TRUE(pop.IsOpen()) << c.step;
        EXPECT_EQ(Shown(pop), c.picture) << c.step;
        pop.OnClaimReward();
        pop.OnClaimReward(); // a second press pays nothing
        EXPECT_EQ(controller->Cash(), c.cash) << c.pictures << "/" << c.step;
        EXPECT_EQ(controller->Energy(), c.energy) << c.step;
        EXPECT_EQ(controller->GetCard(CardType::Dinosaur).IsUnlocked(), c.dinosaur) << c.step;
        EXPECT_EQ(controller->LastReward(), c.step + 1);
        pop.OnEnd();
        EXPECT_FALSE(pop.IsOpen());
        GameObject::Destroy(&pop.gameObject());
        // The clock goes along with its pop-up, and a frame runs before the next row creates its
        // own pair.
        GameObject::Destroy(&DailyReward::Instance()->gameObject());
        engine.RunFrames(1);
    }
}

// The refill lifts energy to 10 but doesn't lower it: 3 becomes 10, whereas 14 stays.
TEST_F(RewardPopUp, TheRefillKeepsEnergyAboveAFullBar) {
    controller->SetEnergy(14);
    DailyRewardClaim& pop = PopUp(7, 0);
    pop.Show();
    pop.OnClaimReward();
    EXPECT_EQ(controller->Energy(), 14);
}

TEST_F(RewardPopUp, StaysHiddenWhenNothingIsDue) {
    DailyRewardClaim& pop = PopUp(7, 1);
    // Claiming through the clock uses up the day's reward, so Show finds nothing due.
    ASSERT_TRUE(DailyReward::Instance()->ClaimPrize());
    pop.Show();
    EXPECT_FALSE(pop.IsOpen());
}

} // namespace
} // namespace qm::test
