#pragma once
// The result screen of a mission, on the HUD's end panel. After a win it plays the weapon
// progression panel, then counts the rewards up and pays them into the profile one write at
// a time, advances level and rank, and offers to multiply the gold by a rewarded video with a
// needle swinging over a luck bar. After a loss it pays the kill bonus and offers to play
// again or to skip the level by video. Every way out goes home through the mission's loading
// panel. The profile is written as the sequence reaches each grant, so leaving (or losing the
// process) part way keeps exactly the grants already made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <engine/tween/Tween.h>

namespace qm {

class Button;
class CashCollectionControll;
class Controller;
class Image;
class Loading;
class RectTransform;
class Sprite;
class Text;

class MissionEnd : public Component {
public:
    // Panels.
    Ref<GameObject> winObject;        ///< shown after a win
    Ref<GameObject> loseObject;       ///< shown after a loss; its first child holds the defeat messages
    Ref<GameObject> LuckBar;          ///< the luck bar with its needle
    Ref<GameObject> rankObject;       ///< the rank-up panel
    Ref<GameObject> progressionObj;   ///< the weapon progression panel
    Ref<GameObject> rateUsPopUpPanel; ///< the rate-us pop-up
    Ref<GameObject> LevelCompleteAd;  ///< activated when an interstitial is due (carries the level-advert trigger)

    // Buttons.
    Ref<Button> Home, Restart, PlayAgain, SkipButton, Reward2X, NoThanks;
    Ref<GameObject> progressionContinBtn, progressionClaimBtn, progressionNoThanksBtn;

    // Texts.
    Ref<Text> description;           ///< the level's text
    Ref<Text> huntReward;            ///< the hunt reward counter
    Ref<Text> bonusReward;           ///< the kill bonus counter
    Ref<Text> lungReward;            ///< the experience reward counter
    Ref<Text> rank;                  ///< the new rank on the rank-up panel
    Ref<Text> CoinsTxt;              ///< the player's gold
    Ref<Text> RewardCoins;           ///< the reward times the luck bar's multiplier
    Ref<Text> NextAnimalText;        ///< the progression panel's message
    Ref<Text> progressionPercentage; ///< the progression bar's percentage
    Ref<Text> multiplierText;        ///< the luck bar's multiplier ("x5"); optional

    // Effects.
    Ref<GameObject> huntRewardEffect, bonusRewardEffect, lungRewardEffect, flare;
    std::vector<Ref<GameObject>> progressionParticles; ///< shown one at a time when the bar fills

    // Progression pictures.
    Ref<Image> progressionBackAnima, progressionFrontAnima, progressionFillBar;
    std::vector<std::shared_ptr<Sprite>> ProgressionRenders; ///< one picture per progression stage

    // Luck bar.
    Ref<GameObject> Neddle;             ///< the needle object, shown while the needle is live
    Ref<RectTransform> NeddleTransforms; ///< the needle's moving part; its local x picks the multiplier
    float needleReach = 190.f;          ///< the swing's half width, the bar's local units
    float needleSwingTime = 0.85f;      ///< seconds from one end of the swing to the other

    // Collaborators.
    Ref<CashCollectionControll> cashCollectionControll; ///< the coin flight
    Ref<Loading> loading; ///< the HUD's loading panel's screen, aimed at the menu on the way home

    // Working state.
    int tempCash = 0;           ///< hunt reward of this mission
    int xps = 0;                ///< experience reward of this mission
    int tempGold = 0;           ///< kill bonus, later the whole gold reward
    int MultiplyableCash = 0;   ///< tempGold times the luck bar's multiplier
    bool LevelComplete = false; ///< the needle is live
    float tempCount = 0.f;      ///< value of the counter now counting
    float maxNo = 10.f;         ///< target of the counter now counting
    Ref<Text> tempText;         ///< the label the counter writes
    float prevPercent = 0.f;    ///< shown value of the progression bar, percent
    bool isProgressionCalled = false; ///< the last step (rate-us or home) has run

    /// The multiplier for a needle at local x: 5 in the middle, 3 beside it, 2 at the ends.
    static int MultiplierAt(float x);
    /// A count label: at least two digits.
    static std::string Digits(int value);

    /// Home button: time scale 1, a click, and the HUD's loading panel, aimed at the menu.
    void OnHomeButtonClick();
    /// Restart and play-again buttons: the level advert is due, then home.
    void OnRestartLevel();
    /// Multiply button: a rewarded video; when it pays, the gold reward becomes the
    /// multiplied one the needle stood on when the button was pressed.
    void RewardMutiplyed();
    /// Skip button: a rewarded video; when it pays, the next level is opened and selected.
    void LevelSkipped();
    /// Leaves the progression panel: claim (a rewarded video for the next rifle) or not.
    void OnContinueProgression(bool IsClaim);
    /// The coin flight, then the rate-us pop-up or home.
    void OnNextLevel(bool ShowStartAd);
    /// Rank panel's button: a click and the panel hides.
    void OnRankClaim();
    /// Called by the rate-us pop-up when it closes: home.
    void rateUsCallBack(bool ShowStartAd);

    /// The level index of the mode whose animal the screen shows (the level just played).
    int PlayedLevel() const { return playedLevel_; }
    /// True once the reward sequence has made its last grant.
    bool IsRewardDone() const { return rewardDone_; }

    /// Opening: binds the home, restart and play-again buttons and starts the progression
    /// (a win) or the reward sequence (a loss).
    void Start() override;
    /// The luck bar.
    void Update() override;

private:
    Sequence ProgressionSequence();
    bool SettleProgression();
    Sequence RewardSequence();
    Sequence Count(Text* label, float max);
    void ShowPercent(float percent);
    void StartNeedle();
    void StopNeedle();
    void UpdateLuckBar();
    void ShowGold();
    void PayByVideo(const std::string& placement, bool MissionEnd::*paidOnce, std::function<void(MissionEnd&, Controller&)> grant);
    void AfterVideoPaid(Button* used);
    void GoHome();

    int playedLevel_ = 0;
    float progressionTarget_ = 0.f;
    bool progressionSettled_ = false;
    SequenceHandle progression_;
    bool rewardStarted_ = false;
    bool rewardDone_ = false;
    bool progressionClaimed_ = false;
    bool multiplied_ = false;
    bool skipped_ = false;
    Tween needleSwing_;
};

} // namespace qm
