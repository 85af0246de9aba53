/*
 * Runs the end-of-mission screen as two coroutines. A win first plays the progression bar, which
 * raises the level, and leaving that panel through OnContinueProgression starts the reward
 * coroutine; otherwise Start begins the rewards directly. The reward coroutine counts each amount
 * up on its label and then writes it to the profile. Rewarded videos go through PayByVideo, and a
 * paid multiplier or skip ends in OnNextLevel, the way back to the menu. Flags such as
 * rewardStarted_, progressionSettled_ and isProgressionCalled stop repeated presses and callbacks
 * from running a step twice.
 */
#include "MissionEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/GlobalConstant.h>
#include <game/data/WrapIndex.h>
#include <game/mission/GameController.h>
#include <game/mission/Loading.h>
#include <game/sfx/SoundController.h>

#include "CashCollectionControll.h"
#include "UICharacters.h"

namespace qm {

namespace {

// One win is worth 20 percent, which takes 84 of these steps (83 give 19.92), so the bar's run is
// a number of frames and not a span of time.
constexpr float kProgressionStep = 0.24f; // percent per frame of the progression bar
constexpr float kProgressionFrame = 0.0005f; // one frame, in effect
constexpr int kLevelsPerAdvance = 5;       // wins from one weapon to the next

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
void Show(const Ref<Button>& b, bool on) {
    if (Button* x = b.get()) x->gameObject().SetActive(on);
}
void Write(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->SetText(s);
}
void Click(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(index);
}
void Fill(const Ref<Image>& img, float v) {
    if (Image* x = img.get()) x->SetFillAmount(v);
}

// Percent shown by the progression bar for a win: (Level - last advance) / 5 * 100.
float StagePercent(int level, int lastAdvance) {
    // With the last advance at level 5, level 7 gives 40 and level 10 gives 100. Nothing is
    // clamped here, so a level more than five past the advance goes above 100.
    return static_cast<float>(level - lastAdvance) / static_cast<float>(kLevelsPerAdvance) * 100.f;
}

} // namespace

int MissionEnd::MultiplierAt(float x) {
    if (x > -49.f && x < 49.f) return 5;
    if (x > -149.f && x < -48.f) return 3;
    if (x > 48.f && x < 149.f) return 3;
    return 2;
}

std::string MissionEnd::Digits(int value) {
    // Built in place: GCC 12 warns falsely (-Wrestrict) on "literal" + a string temporary.
    char buf[16];
    // Pads a single digit only: 7 becomes 07, while 12 and -3 stay as they are. Sixteen bytes hold
    // any 32-bit int.
    std::snprintf(buf, sizeof buf, value >= 0 && value < 10 ? "0%d" : "%d", value);
    return buf;
}

void MissionEnd::Start() {
    Ref<MissionEnd> self(this);
    auto bind = [&self](const Ref<Button>& b, void (MissionEnd::*action)()) {
        Button* button = b.get();
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (MissionEnd* m = self.get()) (m->*action)();
        });
    };
    bind(Home, &MissionEnd::OnHomeButtonClick);
    bind(Restart, &MissionEnd::OnRestartLevel);
    bind(PlayAgain, &MissionEnd::OnRestartLevel);

    // The level just played, before a win advances the player's level.
    if (const Controller* c = Controller::Instance()) playedLevel_ = c->SelectedLevel();
    const GameController* gc = GameController::Instance();
    if (gc && gc->IsGameWin) progression_ = StartSequence(ProgressionSequence());
    else {
        // No progression panel comes first here, so the flag is set at once and
        // OnContinueProgression ignores any call.
        rewardStarted_ = true;
        StartSequence(RewardSequence());
    }
    ShowGold();
}

void MissionEnd::ShowGold() {
    if (const Controller* c = Controller::Instance()) Write(CoinsTxt, c->GetGold());
}

void MissionEnd::ShowPercent(float percent) {
    // The stored stage may lie far from the bar's range; what is shown stays within it.
    const float shown = std::clamp(percent, 0.f, 100.f);
    Write(progressionPercentage, std::to_string(static_cast<int>(shown)) + "%");
    Fill(progressionFrontAnima, shown / 100.f);
    Fill(progressionFillBar, shown / 100.f);
}

Sequence MissionEnd::ProgressionSequence() {
    Controller* c = Controller::Instance();
    if (!c) co_return;
    // The level rises first, so the bar runs from the stage before this win to the one after it.
    // From level 9 to 10, with the last advance at 5, that is 80 to 100 percent.
    c->SetLevel(c->Level() + 1);
    Show(progressionObj, true);
    if (!ProgressionRenders.empty()) {
        const auto& picture = ProgressionRenders[WrapIndex(c->Progression(), ProgressionRenders.size())];
        if (Image* i = progressionBackAnima.get()) i->SetSprite(picture);
        if (Image* i = progressionFrontAnima.get()) i->SetSprite(picture);
    }
    const int lastAdvance = c->PreviousProgressionUnlockedLevel();
    progressionTarget_ = StagePercent(c->Level(), lastAdvance);
    prevPercent = StagePercent(c->Level() - 1, lastAdvance);
    ShowPercent(prevPercent);
    if (SoundController* sound = SoundController::Instance()) sound->PlaySound2(sound->zoomSound);
    while (prevPercent < progressionTarget_) {
        prevPercent += kProgressionStep;
        ShowPercent(prevPercent);
        co_await Wait(kProgressionFrame);
    }
    const bool filled = SettleProgression();

    GameObject* bar = nullptr;
    if (Image* fill = progressionFillBar.get()) {
        if (Transform* p = fill->transform().parent()) bar = &p->gameObject();
    }
    if (filled) {
        Show(progressionContinBtn, false);
        Show(flare, true);
        Click(4);
        if (bar) bar->SetActive(false);
        for (const Ref<GameObject>& particle : progressionParticles) {
            Show(particle, true);
            co_await Wait(0.15f);
        }
        Write(NextAnimalText, "CONGRATULATIONS!\nNew Weapon Unlocked");
        Show(progressionClaimBtn, true);
        co_await Wait(3.f);
        Show(progressionNoThanksBtn, true);
    } else {
        co_await Wait(1.5f);
        if (bar) bar->SetActive(false);
        Show(progressionClaimBtn, true);
        co_await Wait(3.f);
        Show(progressionNoThanksBtn, true);
    }
}

// Reached from the end of the bar and from OnContinueProgression; progressionSettled_ makes the
// later call only report the result. Stages lie 20 apart, so 98 tells a full bar from one at 80
// even though the steps overshoot a little. When full, the current level becomes the new base and
// the next win starts from 0 percent.
bool MissionEnd::SettleProgression() {
    if (progressionSettled_) return prevPercent > 98.f;
    progressionSettled_ = true;
    // Leaving the panel part way lands the bar where it was going, so the stage is the same.
    while (prevPercent < progressionTarget_) prevPercent += kProgressionStep;
    if (SoundController* sound = SoundController::Instance()) sound->StopSound2();
    const bool filled = prevPercent > 98.f;
    if (filled) {
        if (Controller* c = Controller::Instance()) {
            c->SetProgression(c->Progression() + 1);
            c->SetPreviousProgressionUnlockedLevel(c->Level());
        }
    }
    return filled;
}

void MissionEnd::OnContinueProgression(bool IsClaim) {
    if (rewardStarted_) return; // the panel has been left already
    Controller* c = Controller::Instance();
    if (!c) return;
    // The stage is settled before the coroutine is stopped, because a stopped coroutine no longer
    // reaches its own call to SettleProgression.
    SettleProgression();
    StopSequence(progression_);
    if (IsClaim) {
        PayByVideo("GunProgressionRewardClaim", &MissionEnd::progressionClaimed_, [](MissionEnd& m, Controller& ctl) {
            // A full bar has already advanced Progression in SettleProgression; a claim on a
            // part-filled bar advances it here. Either way the weapon is the one after the new
            // stage: Progression 2 becomes 3, and the weapon with ID 4 is bought and selected.
            if (m.prevPercent < 99.f) {
                ctl.SetProgression(ctl.Progression() + 1);
                ctl.SetPreviousProgressionUnlockedLevel(ctl.Level());
            }
            const int id = ctl.Progression() + 1;
            for (Weapon& w : ctl.data.Weapons) {
                if (w.ID != id) continue;
                w.SetIsPurchased(true);
                ctl.SetSelectedWeapon(id);
                break;
            }
        });
    } else {
        c->SetInterstitialAdPlacement("LevelComplete");
        Show(LevelCompleteAd, true);
    }
    Show(progressionObj, false);
    rewardStarted_ = true;
    StartSequence(RewardSequence());
}

// The count lives in members, so only one may run at a time, and RewardSequence awaits each before
// starting the next. The additions scale with max, so any positive amount takes about equally
// long: a little under two seconds at 60 frames a second and a fixed step of 0.02. A max of 0 ends
// on the first pass and shows 00.
Sequence MissionEnd::Count(Text* label, float max) {
    maxNo = max;
    tempText = Ref<Text>(label);
    const float start = Time::time();
    const float step = Time::fixedDeltaTime();
    for (;;) {
        // Faster the longer it runs: each frame adds a share that grows with the time counted.
        const float elapsed = std::floor((Time::time() - start) / step) * step;
        tempCount += maxNo / 100.f * elapsed;
        if (Text* t = tempText.get()) t->SetText(Digits(static_cast<int>(std::lround(tempCount))));
        // The sum can overshoot, so the exact amount is written last, and tempCount returns to 0
        // because the next count starts from it.
        if (tempCount >= maxNo) {
            tempCount = 0.f;
            if (Text* t = tempText.get()) t->SetText(Digits(static_cast<int>(std::lround(maxNo))));
            co_return;
        }
        co_await NextFrame();
    }
}

Sequence MissionEnd::RewardSequence() {
    const GameController* gc = GameController::Instance();
    if (!Controller::Instance() || !gc) co_return;
    // What the mission decided, read once: the screen outlives nothing it reads later.
    const bool win = gc->IsGameWin;
    const int kills = gc->enemiesKilled;
    const LevelManager* level = gc->currentLevel.get();
    const int cashReward = level ? level->CashReward : 0;
    const int levelXp = level ? level->LevelXp : 0;
    const std::string text = level ? level->Description : std::string();

    Show(Restart, false);
    if (UICharacters* viewer = UICharacters::Instance()) {
        const Controller* c = Controller::Instance();
        viewer->GameEnd(c->getCurrentLevel(c->SelectedMode, playedLevel_).Card);
    }
    Show(winObject, win);
    Show(loseObject, !win);
    ShowGold();
    if (win) {
        Show(LuckBar, true);
        LevelComplete = true;
        StartNeedle();
    } else {
        // One of the children under loseObject's first child is switched on at random; with no
        // children there, no message shows.
        if (GameObject* lose = loseObject.get(); lose && !lose->transform().children().empty()) {
            const auto& messages = lose->transform().children().front()->children();
            if (!messages.empty()) {
                const int pick = Random::Range(0, static_cast<int>(messages.size()));
                messages[static_cast<std::size_t>(pick)]->gameObject().SetActive(true);
            }
        }
        Show(PlayAgain, true);
        Show(SkipButton, true);
    }
    Write(description, text);
    co_await Wait(0.5f);

    // Read before the experience is added, so the comparison near the end opens the rank panel
    // only when the rank has changed in between.
    const int rankBefore = Controller::Instance()->Rank();
    // Each grant is one write, made when the count before it has finished.
    if (win) {
        tempCash = cashReward;
        Show(huntRewardEffect, true);
        co_await Wait(0.35f);
        co_await Count(huntReward.get(), static_cast<float>(tempCash));
        Controller* c = Controller::Instance();
        c->SetGold(c->Gold() + tempCash);
        c->SetEnergy(c->Energy() + 1);
        ShowGold();
    }
    Show(bonusRewardEffect, true);
    tempGold = kills * 5;
    co_await Count(bonusReward.get(), static_cast<float>(tempGold));
    co_await Wait(0.35f);
    {
        Controller* c = Controller::Instance();
        c->SetGold(c->Gold() + tempGold);
        ShowGold();
    }
    if (win) {
        Show(lungRewardEffect, true);
        xps = levelXp;
        co_await Wait(0.35f);
        co_await Count(lungReward.get(), static_cast<float>(xps));
        Controller* c = Controller::Instance();
        c->SetGold(c->Gold() + xps);
        ShowGold();
    }
    Controller* c = Controller::Instance();
    c->DesignEvent("LevelEnd");
    // A loss ends here with only the bonus for kills; the unlocked level, experience and cash
    // below belong to a win.
    if (!win) {
        c->CustomEvent(3);
        rewardDone_ = true;
        co_await Wait(0.35f);
        co_return;
    }
    c->CustomEvent(2);
    c->SetUnlockLevel(c->UnlockLevel() + 1);
    c->SetXps(c->Xps() + xps);
    c->SetCash(c->Cash() + tempCash);
    rewardDone_ = true;
    Write(bonusReward, Digits(tempGold));
    Write(huntReward, Digits(tempCash));
    Write(lungReward, Digits(xps));
    // From here tempGold is the whole payment in gold, the base for the multiplier. A CashReward
    // of 100, 6 kills and a LevelXp of 20 make 30 + 100 + 20 = 150, which the three SetGold calls
    // above have already added.
    tempGold = tempGold + tempCash + xps;
    c->DesignEvent("RankUp");
    Show(Reward2X, true);
    if (c->Rank() != rankBefore) {
        Write(rank, std::to_string(c->Rank()));
        Show(rankObject, true);
    }
    co_await Wait(3.f);
    Show(NoThanks, true);
    co_await Wait(0.35f);
}

void MissionEnd::StartNeedle() {
    RectTransform* needle = NeddleTransforms.get();
    // A swing still active is kept, so two tweens don't move the same needle. The swing alters x
    // alone, the value MultiplierAt reads, and runs until StopNeedle.
    if (!needle || needleSwing_.IsActive()) return;
    Ref<RectTransform> moving(needle);
    needleSwing_ = Tween::Value(-needleReach, needleReach, needleSwingTime,
                                [moving](float x) {
                                    if (RectTransform* n = moving.get()) n->SetAnchoredPosition({x, n->anchoredPosition().y});
                                })
                       .SetEase(Ease::InOutSine)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetTarget(&needle->gameObject());
}

void MissionEnd::StopNeedle() {
    needleSwing_.Kill();
    LevelComplete = false;
}

void MissionEnd::UpdateLuckBar() {
    GameObject* needle = Neddle.get();
    // Once StopNeedle has cleared LevelComplete, the amounts keep their last values, since this
    // returns before computing them.
    if (!LevelComplete) {
        if (needle && needle->activeSelf()) needle->SetActive(false);
        return;
    }
    if (needle && !needle->activeSelf()) needle->SetActive(true);
    const RectTransform* moving = NeddleTransforms.get();
    const int multiplier = MultiplierAt(moving ? moving->anchoredPosition().x : 0.f);
    MultiplyableCash = tempGold * multiplier;
    Write(RewardCoins, Digits(MultiplyableCash));
    Write(multiplierText, std::string("x").append(std::to_string(multiplier)));
}

void MissionEnd::Update() { UpdateLuckBar(); }

// paidOnce names the flag that guards this one reward. It is checked at the request and again in
// the answer, because two requests can be open before either pays, and it is set before grant
// runs. An unpaid answer leaves it clear, so the video can be asked for again.
void MissionEnd::PayByVideo(const std::string& placement, bool MissionEnd::*paidOnce,
                            std::function<void(MissionEnd&, Controller&)> grant) {
    Controller* c = Controller::Instance();
    if (!c || this->*paidOnce) return;
    // The video may answer late, or twice: it pays once, and only while the screen is there.
    Ref<MissionEnd> self(this);
    c->RewardedVideo(
        [self, paidOnce, grant = std::move(grant)](bool paid) {
            MissionEnd* m = self.get();
            Controller* ctl = Controller::Instance();
            if (!paid || !m || !ctl || m->*paidOnce) return;
            m->*paidOnce = true;
            grant(*m, *ctl);
        },
        placement);
}

void MissionEnd::RewardMutiplyed() {
    if (multiplied_) return;
    // The needle's place when the button is pressed decides, whatever it does while the video plays.
    UpdateLuckBar();
    const int multiplied = MultiplyableCash;
    PayByVideo("RewardMultiply", &MissionEnd::multiplied_, [multiplied](MissionEnd& m, Controller& ctl) {
        // The plain amount is already in the profile, so it is taken out and the multiplied one
        // put in: with tempGold 150 and x5, gold changes by -150 + 750 = 600. MultiplyableCash is
        // written again because the moving needle may have changed it during the video.
        ctl.SetGold(ctl.Gold() - m.tempGold + multiplied);
        m.MultiplyableCash = multiplied;
        Write(m.RewardCoins, Digits(multiplied));
        m.AfterVideoPaid(m.Reward2X.get());
    });
}

void MissionEnd::LevelSkipped() {
    PayByVideo("LevelSkipped", &MissionEnd::skipped_, [](MissionEnd& m, Controller& ctl) {
        ctl.SetLevel(ctl.Level() + 1);
        ctl.SetUnlockLevel(ctl.UnlockLevel() + 1);
        m.AfterVideoPaid(m.SkipButton.get());
    });
}

void MissionEnd::AfterVideoPaid(Button* used) {
    StopNeedle();
    if (used) used->SetInteractable(false);
    if (CashCollectionControll* coins = cashCollectionControll.get()) {
        Ref<MissionEnd> self(this);
        coins->NextCashFloat([self] {
            if (MissionEnd* m = self.get()) m->ShowGold();
        });
    }
    OnNextLevel(false);
}

void MissionEnd::OnNextLevel(bool /*ShowStartAd*/) {
    Ref<MissionEnd> self(this);
    auto next = [self] {
        MissionEnd* m = self.get();
        if (!m) return;
        m->ShowGold();
        // The flight calls back twice; only the first call moves on.
        if (m->isProgressionCalled) return;
        m->isProgressionCalled = true;
        const Controller* c = Controller::Instance();
        if (!c || c->IsGameRated() != 0) {
            m->OnHomeButtonClick();
            return;
        }
        const int every = GlobalConstant::reviewAfterLevel;
        // A setting of 0 would divide by zero, so the level itself stands in and the panel then
        // shows only for level 0. With 5, level 10 leaves 0 and shows the panel, while level 11
        // goes home.
        const int remainder = every == 0 ? c->SelectedLevel() : c->SelectedLevel() % every;
        if (remainder == 0 && m->rateUsPopUpPanel) Show(m->rateUsPopUpPanel, true);
        else m->OnHomeButtonClick();
    };
    if (CashCollectionControll* coins = cashCollectionControll.get()) coins->NextCashFloat(next);
    else next();
}

void MissionEnd::OnHomeButtonClick() {
    // The time scale is global, so it is set back to normal before the menu takes over.
    Time::SetTimeScale(1.f);
    Click(1);
    GoHome();
}

void MissionEnd::GoHome() {
    // The HUD's loading panel takes the player back to the menu.
    if (Loading* l = loading.get()) l->SetScreen("MainMenu");
    // The HUD turns to its Loading screen only after the panel has been given its target.
    if (GameController* gc = GameController::Instance()) {
        if (MissionHud* hud = gc->gameUI.get()) hud->SetScreen(ScreenName::Loading);
    }
}

void MissionEnd::OnRestartLevel() {
    // A restart, too, goes back to the menu, where the level is chosen again.
    if (Loading* l = loading.get()) l->SetScreen("Restart");
    Show(LevelCompleteAd, true);
    OnHomeButtonClick();
}

void MissionEnd::OnRankClaim() {
    Click(5);
    Show(rankObject, false);
}

void MissionEnd::rateUsCallBack(bool /*ShowStartAd*/) { OnHomeButtonClick(); }

} // namespace qm
