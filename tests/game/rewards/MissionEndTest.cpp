// The result screen: what a win and a loss pay, in which order, the luck bar, the weapon
// progression and its claim, the skip, the way out (rate-us or home) and the animal shown.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Time.h>
#include <game/data/GlobalConstant.h>
#include <game/mission/Loading.h>

#include "game/rewards/ResultFixture.h"

namespace qm::test {
namespace {

// A snapshot of the player's counters. Tests take one before and one after the result sequence and
// compare the differences, so they don't depend on the starting amounts.
struct Wallet {
    int gold, cash, xps, energy, rank, level, progression;
};
// The values are matched to the members by position, and since they are all int, a swapped pair
// would still compile. Keep both lists in the same order.
Wallet Read(const Controller& c) {
    return {c.Gold(), c.Cash(), c.Xps(), c.Energy(), c.Rank(), c.Level(), c.Progression()};
}

TEST_F(ResultFixture, WinPaysHuntKillsAndExperienceInOrderAndTheMultiplierFivefold) {
    controller->SetLevel(6);
    controller->SetUnlockLevel(6);
    controller->SetPreviousProgressionUnlockedLevel(5); // the bar goes to 40 %: no weapon this time
    const Wallet before = Read(*controller);
    // A win with 3 kills, a hunt reward of 100 and 50 for the lung shot. The 100 is paid in gold
    // and again in cash, and the 50 in gold and again as experience.
    EndMission(true, 3, 100, 50);
    PlayThrough();
    const Wallet after = Read(*controller);
    // 100 for the hunt, 3 kills at 5 gold each, and 50 for the lung shot: 165, the sum tempGold
    // keeps for the multiplier.
    EXPECT_EQ(after.gold - before.gold, 100 + 15 + 50);
    EXPECT_EQ(after.cash - before.cash, 100);
    EXPECT_EQ(after.xps - before.xps, 50);
    EXPECT_EQ(after.energy - before.energy, 1);
    EXPECT_EQ(after.level, 7);
    EXPECT_EQ(controller->UnlockLevel(), 7);
    EXPECT_EQ(end->tempGold, 165);
    EXPECT_EQ(end->huntReward->text(), "100");
    EXPECT_EQ(end->bonusReward->text(), "15");
    EXPECT_EQ(end->lungReward->text(), "50");
    EXPECT_EQ(end->CoinsTxt->text(), controller->GetGold());
    // One write per grant, in the sequence's order.
    const std::vector<std::string> order = {"QuillmoorLevel", "InterstitialAdPlacement", "QuillmoorGold", "QuillmoorEnergy",
                                            "QuillmoorGold", "QuillmoorGold", "QuillmoorMode_0", "QuillmoorLevel",
                                            "QuillmoorXps", "QuillmoorCash"};
    // Comparing the whole list catches an extra, missing or moved write even when the final sums
    // agree. Gold appears three times, once for each of its three parts.
    EXPECT_EQ(prefs->keys, order);

    // The needle stopped in the middle: five times the gold, replacing the plain grant.
    ASSERT_TRUE(RunUntil([&] { return end->NoThanks->gameObject().activeSelf(); }));
    // No frame runs between placing the needle and the press, so the swing can't carry it out of
    // the fivefold zone. 5 x 165 is 825, and as 165 has already been paid, the press adds 660.
    end->NeddleTransforms->SetAnchoredPosition({10.f, 0.f});
    end->RewardMutiplyed();
    EXPECT_EQ(videos->placements.back(), "RewardMultiply");
    EXPECT_EQ(controller->Gold() - before.gold, 825);
    EXPECT_EQ(end->RewardCoins->text(), "825");
    // Clearing this flag and disabling the button mark the multiplier as used, so the second press
    // below changes nothing.
    EXPECT_FALSE(end->LevelComplete);
    EXPECT_FALSE(end->Reward2X->interactable());
    end->RewardMutiplyed(); // a second press pays nothing more
    EXPECT_EQ(controller->Gold() - before.gold, 825);
    // The coins fly, then the game goes home (level 7 asks for no rating).
    ASSERT_TRUE(RunUntil([&] { return !hud->screens.empty(); }, 5));
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
    EXPECT_FALSE(end->rateUsPopUpPanel->activeSelf());
}

TEST_F(ResultFixture, LossPaysFiveGoldAKillAndNothingElse) {
    controller->SetLevel(5);
    controller->SetUnlockLevel(5);
    const Wallet before = Read(*controller);
    // Two kills at 5 gold give 10. A loss pays no hunt reward, cash, experience or energy, and
    // moves neither the level nor the weapon stage.
    EndMission(false, 2);
    PlayThrough();
    const Wallet after = Read(*controller);
    EXPECT_EQ(after.gold - before.gold, 10);
    EXPECT_EQ(after.cash, before.cash);
    EXPECT_EQ(after.xps, before.xps);
    EXPECT_EQ(after.energy, before.energy);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.progression, before.progression);
    EXPECT_EQ(controller->UnlockLevel(), 5);
    // A single write for the whole sequence: a counter rewritten with its old value would fail
    // here, though the comparisons above would pass.
    EXPECT_EQ(prefs->keys, std::vector<std::string>{"QuillmoorGold"});
    EXPECT_TRUE(end->loseObject->activeSelf());
    EXPECT_FALSE(end->winObject->activeSelf());
    EXPECT_FALSE(end->LuckBar->activeSelf());
    EXPECT_FALSE(end->Restart->gameObject().activeSelf());
    EXPECT_TRUE(end->PlayAgain->gameObject().activeSelf());
    EXPECT_TRUE(end->SkipButton->gameObject().activeSelf());
    int shownMessages = 0;
    // Adds 1 for each active message. Which one is picked doesn't matter, as long as exactly one
    // is showing.
    for (Transform* m : end->loseObject->transform().children().front()->children()) shownMessages += m->gameObject().activeSelf();
    EXPECT_EQ(shownMessages, 1);
    EXPECT_EQ(end->description->text(), "Hunt the deer");
}

TEST_F(ResultFixture, NeedlePositionPicksTheMultiplier) {
    // The distance from the centre decides, whatever the side: up to 48.5 gives 5, 100 to 148
    // gives 3, and 149 or more gives 2.
    const std::vector<std::pair<float, int>> cases = {{48.5f, 5}, {-48.5f, 5}, {0.f, 5}, {-100.f, 3}, {100.f, 3},
                                                      {148.f, 3}, {149.f, 2}, {-149.f, 2}, {190.f, 2}};
    for (const auto& [x, m] : cases) EXPECT_EQ(MissionEnd::MultiplierAt(x), m) << "x = " << x;

    // The bar reads the needle's part every frame while it is live.
    EndMission(true, 3);
    PlayThrough();
    EXPECT_TRUE(end->Neddle->activeSelf());
    EXPECT_TRUE(end->LuckBar->activeSelf());
    for (const auto& [x, m] : cases) {
        end->NeddleTransforms->SetAnchoredPosition({x, 0.f});
        // Update is called directly instead of running a frame, so the swing doesn't move the
        // needle before it is read. At x = 100 the amount on offer is 3 x 165 = 495.
        end->Update();
        EXPECT_EQ(end->MultiplyableCash, 165 * m) << "x = " << x;
    }
    // It swings over the whole bar by itself.
    float lo = 1e9f, hi = -1e9f;
    // Two seconds' worth at 60 frames a second. The needle has to pass 149 on both sides, which
    // means it enters the twofold zone at either end.
    for (int i = 0; i < 120; ++i) {
        engine.RunFrames(1);
        lo = std::min(lo, end->NeddleTransforms->anchoredPosition().x);
        hi = std::max(hi, end->NeddleTransforms->anchoredPosition().x);
    }
    EXPECT_LT(lo, -149.f);
    EXPECT_GT(hi, 149.f);
}

TEST_F(ResultFixture, DeclinedVideoGrantsNothingAndTheButtonsStayUsable) {
    EndMission(true, 3);
    PlayThrough();
    ASSERT_TRUE(RunUntil([&] { return end->NoThanks->gameObject().activeSelf(); }));
    const int gold = controller->Gold();
    // Two different failures follow: no video at all, then one that ends without a reward. Neither
    // may use up the offer, so the gold, the flag and the button stay as they were.
    videos->answers = false; // no video could be shown
    end->RewardMutiplyed();
    videos->answers = true;
    videos->pays = false; // the player left the video early
    end->RewardMutiplyed();
    EXPECT_EQ(controller->Gold(), gold);
    EXPECT_TRUE(end->Reward2X->interactable());
    EXPECT_TRUE(end->LevelComplete);
    EXPECT_TRUE(hud->screens.empty());
    videos->pays = true;
    end->NeddleTransforms->SetAnchoredPosition({100.f, 0.f});
    end->RewardMutiplyed();
    // The plain 165 is taken back and 495 paid, a net gain of 330. The two failed attempts leave
    // no trace in the sum, though their requests are among the three counted below.
    EXPECT_EQ(controller->Gold(), gold - 165 + 3 * 165);
    EXPECT_EQ(videos->placements.size(), 3u);
}

// The fifth win after the last advance fills the bar; the fourth stops at 80 %.
TEST_F(ResultFixture, FifthWinAfterTheLastAdvanceFillsTheBarAndAdvancesTheWeapon) {
    // The bar shows the levels since the last advance in fifths. Winning level 3 takes it from 60
    // % to 80 %, and winning level 4 from 80 % to 100 %.
    for (const int level : {3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Clears the stage and the advance left by the first round; without it the second would
        // not start from stage 1.
        PlayerPrefs::DeleteAll();
        controller->SetLevel(level);
        controller->SetPreviousProgressionUnlockedLevel(0);
        EndMission(true, 1);
        ShowScreen();
        // After two frames the panel is up but still shows the share from before the win; the
        // filling comes afterwards.
        engine.RunFrames(2);
        EXPECT_TRUE(end->progressionObj->activeSelf());
        EXPECT_EQ(end->progressionPercentage->text(), level == 3 ? "60%" : "80%");
        ASSERT_TRUE(RunUntil([&] { return end->progressionClaimBtn->activeSelf(); }));
        const bool filled = level == 4;
        EXPECT_EQ(end->progressionPercentage->text(), filled ? "100%" : "80%");
        EXPECT_NEAR(end->progressionFillBar->fillAmount(), filled ? 1.f : 0.8f, 0.005f);
        EXPECT_EQ(controller->Progression(), filled ? 2 : 1);
        // A full bar stores the level just reached as the new starting point, so the next weapon
        // is counted from level 5.
        EXPECT_EQ(controller->PreviousProgressionUnlockedLevel(), filled ? 5 : 0);
        EXPECT_EQ(end->NextAnimalText->text(), filled ? "CONGRATULATIONS!\nNew Weapon Unlocked" : "");
        EXPECT_EQ(end->flare->activeSelf(), filled);
        EXPECT_EQ(end->progressionContinBtn->activeSelf(), !filled);
        EXPECT_FALSE(end->progressionFillBar->transform().parent()->gameObject().activeSelf());
        for (const Ref<GameObject>& p : end->progressionParticles) EXPECT_EQ(p->activeSelf(), filled);
        EXPECT_FALSE(end->progressionNoThanksBtn->activeSelf());
        // The button to decline comes in about three seconds after the claim button, so it is
        // first checked as hidden and then as shown.
        engine.Run(3.1);
        EXPECT_TRUE(end->progressionNoThanksBtn->activeSelf());
        // The screen and its game controller are removed and a frame is run, so the next round
        // builds a fresh pair.
        screen->SetActive(false);
        GameObject::Destroy(screen);
        GameObject::Destroy(&gc->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(ResultFixture, ProgressionPercentageStaysWithinTheBar) {
    // A level chosen far from the last advance: the stage logic is as stored, the bar is not.
    for (const auto& [level, last, shown] : std::vector<std::tuple<int, int, std::string>>{{16, 0, "100%"}, {5, 10, "0%"}}) {
        PlayerPrefs::DeleteAll();
        controller->SetLevel(level);
        controller->SetPreviousProgressionUnlockedLevel(last);
        EndMission(true, 1);
        ShowScreen();
        std::vector<std::string> texts;
        ASSERT_TRUE(RunUntil([&] {
            // Sampled at each check while waiting, so the values passed on the way are held to the
            // limits as well as the last one.
            texts.push_back(end->progressionPercentage->text());
            return end->progressionClaimBtn->activeSelf();
        }));
        for (const std::string& t : texts) {
            // stoi stops at the percent sign but throws on empty text, so an empty label counts as
            // 0.
            const int v = t.empty() ? 0 : std::stoi(t);
            EXPECT_GE(v, 0) << t;
            EXPECT_LE(v, 100) << t;
        }
        EXPECT_EQ(end->progressionPercentage->text(), shown);
        // 340 % is past 98: the stage advances as it always has; -20 % is not.
        EXPECT_EQ(controller->Progression(), last == 0 ? 2 : 1);
        GameObject::Destroy(screen);
        GameObject::Destroy(&gc->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(ResultFixture, ClaimGrantsTheNextRifleOnlyWhenOneExists) {
    // The bar had not filled: the claim advances the stage and gives rifle 3 (stage 2 + 1).
    controller->SetLevel(1);
    // Winning level 1 reaches level 2, which is 40 % of the bar, so the stage is still 1 when the
    // claim is made.
    EndMission(true, 1);
    ShowScreen();
    ASSERT_TRUE(RunUntil([&] { return end->progressionClaimBtn->activeSelf(); }));
    end->OnContinueProgression(true);
    EXPECT_EQ(videos->placements.back(), "GunProgressionRewardClaim");
    EXPECT_EQ(controller->Progression(), 2);
    // The claim also moves the starting point to level 2, so the next weapon is counted from here.
    EXPECT_EQ(controller->PreviousProgressionUnlockedLevel(), 2);
    EXPECT_TRUE(controller->GetWeapon(WeaponType(3)).IsPurchased());
    EXPECT_EQ(controller->SelectedWeapon(), 3);
    EXPECT_FALSE(end->progressionObj->activeSelf());
    // Closing the panel ends the offer: the second call asks for no video, and the stage stays at
    // 2.
    end->OnContinueProgression(true); // the panel has been left: nothing more
    EXPECT_EQ(controller->Progression(), 2);
    EXPECT_EQ(videos->placements.size(), 1u);
}

TEST_F(ResultFixture, ClaimAfterTheLastRifleGrantsNothingAndKeepsTheSelection) {
    controller->SetLevel(1);
    controller->SetProgression(7); // rifle 8 does not exist
    // Differs from the weapon selected by default, which is 2, so a reset of the selection would
    // show.
    controller->SetSelectedWeapon(4);
    EndMission(true, 1);
    ShowScreen();
    ASSERT_TRUE(RunUntil([&] { return end->progressionClaimBtn->activeSelf(); }));
    end->OnContinueProgression(true);
    EXPECT_EQ(controller->Progression(), 8);
    EXPECT_EQ(controller->SelectedWeapon(), 4);
    // Even with no rifle to give, the claim has to let the sequence run to its end.
    ASSERT_TRUE(RunUntil([&] { return end->IsRewardDone(); }));
}

TEST_F(ResultFixture, DecliningTheProgressionCallsTheLevelAdvertAndKeepsTheStage) {
    controller->SetLevel(4);
    EndMission(true, 1);
    ShowScreen();
    // Winning level 4 is heading for a full bar; after three frames it hasn't arrived yet.
    engine.RunFrames(3);
    end->OnContinueProgression(false); // while the bar still fills
    EXPECT_EQ(controller->InterstitialAdPlacement(), "LevelComplete");
    EXPECT_TRUE(end->LevelCompleteAd->activeSelf());
    EXPECT_FALSE(end->progressionObj->activeSelf());
    // Leaving early lands the bar where it was going: the stage still advances, no rifle.
    EXPECT_EQ(controller->Progression(), 2);
    EXPECT_EQ(controller->SelectedWeapon(), 2);
    EXPECT_FALSE(controller->GetWeapon(WeaponType(3)).IsPurchased());
    ASSERT_TRUE(RunUntil([&] { return end->IsRewardDone(); }));
    // The rest of the sequence must not count the full bar again, which would make the stage 3.
    EXPECT_EQ(controller->Progression(), 2);
}

TEST_F(ResultFixture, CounterOfZeroFinishesAtOnceAndOthersCountUp) {
    // Zero kills and zero for the lung shot: with nothing to count, both labels go straight to
    // "00".
    EndMission(true, 0, 100, 0);
    PlayThrough();
    EXPECT_EQ(end->bonusReward->text(), "00");
    EXPECT_EQ(end->lungReward->text(), "00");
    EXPECT_EQ(end->tempCount, 0.f);

    // A count of 100 shows values in between, and takes a moment.
    PlayerPrefs::DeleteAll();
    GameObject::Destroy(screen);
    GameObject::Destroy(&gc->gameObject());
    engine.RunFrames(1);
    // A loss with 40 kills at 5 gold each counts up to 200.
    EndMission(false, 40);
    ShowScreen();
    std::vector<std::string> seen;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (end->bonusRewardEffect->activeSelf()) {
            ++frames;
            // A value is kept only when it differs from the last one, so the size tells how many
            // steps were seen, not how many frames passed.
            if (seen.empty() || seen.back() != end->bonusReward->text()) seen.push_back(end->bonusReward->text());
        }
        return end->bonusReward->text() == "200";
    }));
    EXPECT_GT(seen.size(), 5u);
    // The limits are wide on purpose: the count must be visible as movement, yet not hold the
    // player up.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 240);
}

TEST_F(ResultFixture, RateUsAfterEveryFourthLevelUntilRated) {
    GlobalConstant::reviewAfterLevel = 4;
    // Wins that leave the selected level at 4, 8, 12 open the pop-up; the others go home.
    for (int played = 3; played <= 11; ++played) {
        SCOPED_TRACE("played level " + std::to_string(played));
        controller->SetLevel(played);
        controller->SetUnlockLevel(played);
        EndMission(true, 1);
        PlayThrough();
        end->OnNextLevel(false);
        ASSERT_TRUE(RunUntil([&] { return end->isProgressionCalled; }, 5));
        const int selected = controller->SelectedLevel();
        // The win has moved the selection on, and it is the new level that decides: after playing
        // 3 it is 4, and 4 % 4 = 0 asks for a rating.
        EXPECT_EQ(selected, played + 1);
        const bool asks = selected % 4 == 0;
        EXPECT_EQ(end->rateUsPopUpPanel->activeSelf(), asks);
        // While the pop-up is open, no screen has been requested; "not now" below sends the player
        // home and leaves the game unrated, so level 8 asks again.
        EXPECT_EQ(hud->screens.empty(), asks);
        if (asks) rateUs->OnClickNotNow();
        EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
        EXPECT_EQ(controller->IsGameRated(), 0);
        GameObject::Destroy(screen);
        GameObject::Destroy(&gc->gameObject());
        engine.RunFrames(1);
    }
    // Once rated, never again.
    PlayerPrefs::DeleteAll();
    // Set after the preferences are cleared, or it would be lost. Level 3 is used because its win
    // leads to 4, which would ask if the game weren't rated.
    controller->SetIsGameRated(1);
    controller->SetLevel(3);
    controller->SetUnlockLevel(3);
    EndMission(true, 1);
    PlayThrough();
    end->OnNextLevel(false);
    ASSERT_TRUE(RunUntil([&] { return end->isProgressionCalled; }, 5));
    EXPECT_EQ(controller->SelectedLevel(), 4);
    EXPECT_FALSE(end->rateUsPopUpPanel->activeSelf());
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
}

TEST_F(ResultFixture, TheAnimalShownIsTheOneJustHunted) {
    struct Case {
        const char* what;
        bool win;
        int level;
        std::string species;
    };
    // Mode 0 hunts a deer on level 0, a boar on level 5 and a bear on level 29.
    for (const Case& k : {Case{"loss on the first level", false, 0, "Deer"}, Case{"win completing the mode", true, 29, "Bear"},
                          Case{"loss on level 5", false, 5, "Boar"}, Case{"win on level 5", true, 5, "Boar"}}) {
        SCOPED_TRACE(k.what);
        controller->SetLevel(k.level);
        EndMission(k.win, 1);
        PlayThrough();
        // A win moves the selected level on, so the screen has to remember the level that was
        // played: after winning level 5 the selection is past it, but the boar must still be
        // shown.
        EXPECT_EQ(end->PlayedLevel(), k.level);
        EXPECT_EQ(ShownSpecies(), k.species);
        EXPECT_TRUE(viewer->group->activeSelf());
        GameObject::Destroy(screen);
        GameObject::Destroy(&gc->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(ResultFixture, SkipByVideoOpensTheNextLevel) {
    controller->SetLevel(6);
    controller->SetUnlockLevel(6);
    EndMission(false, 0);
    PlayThrough();
    // Without a video the level stays at 6 and the button can be pressed again. Once one has been
    // watched, both the selected and the unlocked level become 7 and the button is disabled.
    videos->answers = false;
    end->LevelSkipped();
    EXPECT_EQ(controller->Level(), 6);
    EXPECT_TRUE(end->SkipButton->interactable());
    videos->answers = true;
    end->LevelSkipped();
    EXPECT_EQ(videos->placements.back(), "LevelSkipped");
    EXPECT_EQ(controller->SelectedLevel(), 7);
    EXPECT_EQ(controller->UnlockLevel(), 7);
    EXPECT_FALSE(end->SkipButton->interactable());
    ASSERT_TRUE(RunUntil([&] { return !hud->screens.empty(); }, 5));
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
}

TEST_F(ResultFixture, HomeRestartAndRankPanel) {
    // Enough experience for two ranks: the rank panel shows the new rank.
    controller->SetXps(200);
    // 200 plus the 300 earned here makes 500 experience, enough to pass two ranks at once and
    // arrive at rank 3.
    EndMission(true, 1, 100, 300);
    PlayThrough();
    EXPECT_EQ(controller->Rank(), 3);
    EXPECT_TRUE(end->rankObject->activeSelf());
    EXPECT_EQ(end->rank->text(), "3");
    end->OnRankClaim();
    EXPECT_FALSE(end->rankObject->activeSelf());

    // The HUD's loading panel's screen, not started yet: home aims it at the menu.
    GameObject* panel = GameObject::Create("LoadingPanel");
    // Kept inactive so that the loading screen doesn't start, and its target can still be changed.
    panel->SetActive(false);
    auto* loading = panel->AddComponent<Loading>();
    // Starts with a different target, so that the change to the menu can be seen.
    loading->target = "GamePlay";
    end->loading = loading;
    // Leaving must also undo a paused time scale, since it applies to the whole game and would
    // hold up whatever runs next.
    Time::SetTimeScale(0.f);
    end->Restart->onClick.Invoke(); // bound at the opening, though hidden now
    EXPECT_EQ(loading->target, "MainMenu") << "a restart, too, goes back to the menu";
    EXPECT_TRUE(end->LevelCompleteAd->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    ASSERT_EQ(hud->screens.size(), 1u);
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
    end->Home->Click();
    // A later press of Home requests the screen again; the earlier exit doesn't block it.
    EXPECT_EQ(hud->screens.size(), 2u);
}

} // namespace
} // namespace qm::test
