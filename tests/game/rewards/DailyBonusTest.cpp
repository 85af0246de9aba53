/*
 * Checks the daily reward calendar and the prize wheel against a clock the tests set. The fixture
 * builds each screen inactive, fills it in and then activates it; tests move the date, reopen a
 * screen so that it looks at the day again, and click. Both screens pay into the controller's cash
 * and energy and share one daily gate there, so a claim on the calendar or an opening of the wheel
 * uses up the day for both.
 */
#include "RewardsFixture.h"

#include <cmath>

#include <glm/vec3.hpp>

#include <engine/core/Calendar.h>
#include <engine/core/Random.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/rewards/DailyBonus.h>
#include <game/rewards/DailyBonusItem.h>
#include <game/rewards/MagicWheelManager.h>

namespace qm::test {
namespace {

using namespace std::chrono_literals;

class DailyFixture : public RewardsFixture {
protected:
    // The calendar of seven days (day d pays 100 * (d + 1) cash, day 3 pays 5 energy), shown.
    DailyBonus& Calendar7() {
        GameObject* root = &RectTransform::Create("DailyBonus", static_cast<Transform*>(nullptr))->gameObject();
        // Inactive until the rewards, the group and the row maker are set, so the calendar first
        // opens with all of them in place.
        root->SetActive(false);
        auto* cal = root->AddComponent<DailyBonus>();
        for (int d = 0; d < 7; ++d) {
            DailyBonus::RewardItem day;
            day.title = "DAY " + std::to_string(d + 1);
            day.reward = d == 3 ? 5 : 100 * (d + 1);
            day.rewardType = d == 3 ? DailyBonus::RewardType::Energy : DailyBonus::RewardType::Cash;
            cal->rewardItems.push_back(day);
        }
        cal->uiGroup = Ref<RectTransform>(RectTransform::Create("Days", &root->transform()));
        cal->nextRewarTime = Ref<Text>(RectTransform::Create("Status", &root->transform())->gameObject().AddComponent<Text>());
        // Makes the row for one day. Its two markers are what Claimable and Collected read to tell
        // an open day from a collected one.
        cal->row = [](RectTransform& group, int d) {
            RectTransform* rt = RectTransform::Create("Day" + std::to_string(d), &group);
            auto* item = rt->gameObject().AddComponent<DailyBonusItem>();
            item->claim = Ref<GameObject>(&RectTransform::Create("Claim", rt)->gameObject());
            item->claimed = Ref<GameObject>(&RectTransform::Create("Claimed", rt)->gameObject());
            return item;
        };
        root->SetActive(true);
        engine.RunFrames(60); // the reveal
        return *cal;
    }
    // Runs no frame, so a check right after it sees the state set by the activation alone, with
    // the reveal of the rows still to come.
    static void Reopen(Component& screen) {
        screen.gameObject().SetActive(false);
        screen.gameObject().SetActive(true);
    }
    // The day claimable on the calendar (-1 for none), checked against every row's look.
    static int Claimable(const DailyBonus& cal) {
        int open = -1;
        for (int d = 0; d < static_cast<int>(cal.groupList.size()); ++d) {
            const DailyBonusItem& row = *cal.groupList[static_cast<std::size_t>(d)];
            // activeSelf ignores the parents, so the marker can be read while the reveal still
            // hides its row.
            const bool claimable = row.claim->activeSelf();
            EXPECT_EQ(row.transform().localScale().x, claimable ? DailyBonus::kClaimableScale : 1.f) << d;
            EXPECT_FALSE(claimable && row.claimed->activeSelf()) << d;
            if (claimable) open = d;
        }
        return open;
    }
    static int Collected(const DailyBonus& cal) {
        int n = 0;
        for (const Ref<DailyBonusItem>& r : cal.groupList) n += r->claimed->activeSelf() ? 1 : 0;
        return n;
    }
    std::string Status(DailyBonus& cal) {
        // The text is brought up to date by a frame. When the date changes under an open calendar,
        // this frame also opens the new day, so Status has to come before Claimable there.
        engine.RunFrames(1);
        return cal.nextRewarTime->text();
    }

    // A wheel of eight prizes 45 degrees apart: odd ones 2 energy, even ones 100 * (i + 1) cash.
    MagicWheelManager& Wheel() {
        GameObject* root = &RectTransform::Create("SpinWheel", static_cast<Transform*>(nullptr))->gameObject();
        root->SetActive(false);
        auto* w = root->AddComponent<MagicWheelManager>();
        w->wheel = Ref<GameObject>(&RectTransform::Create("Disc", &root->transform())->gameObject());
        w->rewardCard = Ref<GameObject>(&RectTransform::Create("Card", &root->transform())->gameObject());
        for (int i = 0; i < 8; ++i) {
            MagicWheelManager::Item item;
            // Prize 3, for example, stands at 135 degrees and gives 2 energy; prize 4 stands at
            // 180 and gives 500 cash.
            item.angle = 45.f * static_cast<float>(i);
            item.type = i % 2 ? MagicWheelManager::RewardType::Energy : MagicWheelManager::RewardType::Cash;
            item.reward = i % 2 ? 2 : 100 * (i + 1);
            w->items.push_back(item);
        }
        root->SetActive(true);
        return *w;
    }
    // How far the disc stands from `angle`, degrees, either way round.
    static float Off(const MagicWheelManager& w, float angle) {
        // remainder brings the difference into -180 to 180, so whole turns drop out: 1845 against
        // 45 gives 0, and 359 against 0 gives 1.
        return std::abs(std::remainder(w.wheel->transform().localEulerAngles().z - angle, 360.f));
    }
};

class Calendar7Test : public DailyFixture {};

TEST_F(Calendar7Test, ADayIsClaimedOnceThenTheNextDayOpens) {
    At(2024, 3, 5, 10);
    const int cash = controller->Cash();
    DailyBonus& cal = Calendar7();
    EXPECT_EQ(Claimable(cal), 0);
    EXPECT_EQ(Status(cal), "Claim Your Reward");

    cal.groupList[1]->OnItemClick(); // not today's: nothing
    EXPECT_EQ(controller->Cash(), cash);
    cal.groupList[0]->OnItemClick();
    cal.groupList[0]->OnItemClick();
    EXPECT_EQ(controller->Cash(), cash + 100);
    EXPECT_EQ(controller->RewardIndex(), 0);
    EXPECT_EQ(Claimable(cal), -1);
    // Counts down to midnight, not 24 hours from the claim: 10:00 leaves 14 hours.
    EXPECT_EQ(Status(cal), "14:00:00");

    At(2024, 3, 5, 23, 59, 59);
    Reopen(cal);
    EXPECT_EQ(Claimable(cal), -1);
    EXPECT_EQ(Collected(cal), 1);
    EXPECT_EQ(Status(cal), "00:00:01");

    At(2024, 3, 6, 0, 0, 1); // midnight passes while it shows
    EXPECT_EQ(Status(cal), "Claim Your Reward");
    EXPECT_EQ(Claimable(cal), 1);
    EXPECT_EQ(Collected(cal), 1);
}

TEST_F(Calendar7Test, EveryDayPaysItsKindAndTheCycleStartsOver) {
    At(2024, 3, 1);
    DailyBonus& cal = Calendar7();
    for (int d = 0; d < 7; ++d) {
        const int cash = controller->Cash(), energy = controller->Energy();
        ASSERT_EQ(Claimable(cal), d);
        cal.groupList[static_cast<std::size_t>(d)]->OnItemClick();
        EXPECT_EQ(controller->Cash() - cash, d == 3 ? 0 : 100 * (d + 1)) << d;
        EXPECT_EQ(controller->Energy() - energy, d == 3 ? 5 : 0) << d;
        Calendar::Advance(24h);
        Reopen(cal);
    }
    // The index still names the last day claimed, 6, while the calendar already offers day 0 with
    // no row marked as collected.
    EXPECT_EQ(controller->RewardIndex(), 6);
    EXPECT_EQ(Claimable(cal), 0);
    EXPECT_EQ(Collected(cal), 0);
}

TEST_F(Calendar7Test, RowsAppearOneAfterAnother) {
    At(2024, 3, 1);
    DailyBonus& cal = Calendar7();
    // Calendar7 has already played the reveal to its end; reopening hides the rows and starts it
    // again.
    Reopen(cal);
    auto shown = [&] {
        int n = 0;
        for (const Ref<DailyBonusItem>& r : cal.groupList) n += r->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    engine.Run(0.35);
    EXPECT_EQ(shown(), 3);
    engine.Run(0.5);
    EXPECT_EQ(shown(), 7);
    engine.Run(0.5);
    EXPECT_FLOAT_EQ(cal.groupList[0]->transform().localScale().x, DailyBonus::kClaimableScale);
    EXPECT_FLOAT_EQ(cal.groupList[1]->transform().localScale().x, 1.f);
}

class WheelTest : public DailyFixture {};

TEST_F(WheelTest, TheFreeSpinIsOfferedOnceADayByOpeningTheWheel) {
    At(2024, 3, 5);
    MagicWheelManager& w = Wheel();
    EXPECT_TRUE(w.IsFreeSpin);
    // 5 March is day 31 + 29 + 5 = 65 of the leap year 2024; the gate now stands at the day after.
    EXPECT_EQ(controller->DailyGate(2024, 65), 66); // used up by the opening, spun or not
    Reopen(w);
    EXPECT_FALSE(w.IsFreeSpin);
    w.OnFreeSpin();
    EXPECT_FALSE(w.isStarted);
    At(2024, 3, 9);
    Reopen(w);
    EXPECT_TRUE(w.IsFreeSpin);
    w.OnFreeSpin();
    EXPECT_TRUE(w.isStarted);
    EXPECT_FALSE(w.IsFreeSpin);
}

TEST_F(WheelTest, TheCalendarAndTheWheelShareTheDay) {
    At(2024, 3, 5);
    DailyBonus& cal = Calendar7();
    cal.groupList[0]->OnItemClick();
    EXPECT_FALSE(Wheel().IsFreeSpin);

    At(2024, 3, 6);
    Reopen(cal);
    EXPECT_EQ(Claimable(cal), 1);
    // Only the opening matters here. It closes the calendar for the day, but the reward index
    // stays at 0, so the cycle has not moved on.
    Wheel(); // the free spin of the day
    Reopen(cal);
    EXPECT_EQ(Claimable(cal), -1);
    EXPECT_EQ(controller->RewardIndex(), 0); // nothing was claimed
}

TEST_F(WheelTest, APaidSpinNeedsItsPriceAndTakesItAsItStarts) {
    At(2024, 3, 5);
    MagicWheelManager& w = Wheel();
    controller->SetCash(250);
    w.OnPaidSpin();
    EXPECT_FALSE(w.isStarted);
    EXPECT_EQ(controller->Cash(), 250);

    // Exactly the price: 300 is taken whole, so what is left afterwards is the prize alone, either
    // its cash or its energy.
    controller->SetCash(300);
    controller->SetEnergy(0);
    w.OnPaidSpin();
    ASSERT_TRUE(w.isStarted);
    const MagicWheelManager::Item& prize = w.currentItem;
    const bool energy = prize.type == MagicWheelManager::RewardType::Energy;
    // The prize is in the profile from the start: a game closed mid-spin keeps it.
    EXPECT_EQ(controller->Cash(), energy ? 0 : prize.reward);
    EXPECT_EQ(controller->Energy(), energy ? prize.reward : 0);
    // It is the turning that refuses this click, not the price: a prize of 500 cash would have
    // covered another spin.
    w.OnPaidSpin(); // while it turns: nothing
    EXPECT_EQ(controller->Cash(), energy ? 0 : prize.reward);
}

TEST_F(WheelTest, AWheelWithoutPrizesTakesNothing) {
    At(2024, 3, 5);
    MagicWheelManager& w = Wheel();
    w.items.clear();
    controller->SetCash(1000);
    w.OnPaidSpin();
    EXPECT_FALSE(w.isStarted);
    EXPECT_EQ(controller->Cash(), 1000);
}

TEST_F(WheelTest, ASpinTurnsFiveTimesToThePrizeAndTheNextStartsThere) {
    At(2024, 3, 5);
    Random::InitState(7);
    MagicWheelManager& w = Wheel();
    w.OnFreeSpin();
    const float first = w.currentItem.angle;
    EXPECT_FLOAT_EQ(w.finalAngle, first + 1800.f);
    EXPECT_FALSE(w.IsCardOpen());
    engine.Run(2.0, 1.0 / 60);
    // For a prize at 90 degrees the halfway point is 945. The wheel is fastest here, about 15
    // degrees in a frame of 1/60 s, so the tolerance leaves room for less than two frames.
    EXPECT_LT(Off(w, 900.f + first * 0.5f), 25.f); // halfway in time is halfway round
    engine.Run(2.2, 1.0 / 60);
    EXPECT_FALSE(w.isStarted);
    EXPECT_TRUE(w.IsCardOpen());
    EXPECT_LT(Off(w, first), 0.01f);

    controller->SetCash(1000);
    w.OnPaidSpin();
    EXPECT_FALSE(w.IsCardOpen()); // the card goes back as the wheel turns again
    // The start is the prize's own angle without the five turns, so the final angles don't grow
    // from spin to spin.
    EXPECT_FLOAT_EQ(w.startAngle, first);
    EXPECT_FLOAT_EQ(w.finalAngle, w.currentItem.angle + 1800.f);
    engine.Run(0.1, 1.0 / 60);
    // The easing has moved the disc by well under a degree after 0.1 s, so a larger gap would mean
    // it jumped as the spin began.
    EXPECT_LT(Off(w, first), 5.f);
}

TEST_F(WheelTest, EasingIsSmootherStep) {
    // The curve is 6t^5 - 15t^4 + 10t^3: 0.25 gives 0.00586 - 0.05859 + 0.15625 = 0.103516, and
    // 0.75 mirrors it as 1 - 0.103516. Times outside 0 to 1 are held at the ends.
    const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.f, 0.f}, {0.25f, 0.103516f}, {0.5f, 0.5f}, {0.75f, 0.896484f}, {1.f, 1.f}, {2.f, 1.f}};
    for (const auto& [t, s] : cases) EXPECT_NEAR(MagicWheelManager::Ease(t), s, 1e-5f) << t;
}

TEST_F(WheelTest, EveryPrizeComesUp) {
    At(2024, 3, 5);
    Random::InitState(11);
    MagicWheelManager& w = Wheel();
    // Enough for all 400 spins at 300 each, 120,000 in total, even if no prize paid cash.
    controller->SetCash(1'000'000);
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 400; ++i) {
        w.OnPaidSpin();
        ++seen[static_cast<std::size_t>(w.currentIndex)];
        // Ends the spin by hand; otherwise the next OnPaidSpin would be ignored and the same index
        // counted again.
        w.isStarted = false;
    }
    // An even draw gives each prize about 400 / 8 = 50 spins; the bound is half of that, and the
    // fixed seed keeps the counts the same on each run.
    for (int n : seen) EXPECT_GT(n, 25);
}

} // namespace
} // namespace qm::test
