#pragma once
// The prize wheel of the menu: a free spin once a calendar day and paid spins for cash. A spin
// picks one prize uniformly at random, turns the wheel five full turns plus the prize's angle
// over four seconds with a smooth start and stop (the next spin starts where this one ended),
// then pops the prize's card out of its slot on the wheel; the claim button closes the card.
//
// The free spin of a day is used up by opening the wheel (each showing reads the daily gate,
// which the calendar shares). A paid spin costs wheelPrice, taken as it starts, and every
// prize is paid into the profile as the spin starts, so leaving or losing the game while the
// wheel turns loses nothing; the wallet shows the prize when the card pops.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Calendar.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/render/Color.h>

#include "MenuWallet.h"

namespace qm {

class Button;
class Image;
class RectTransform;
class Sprite;
class Text;

class MagicWheelManager : public Component {
public:
    /// The kinds of prize; this game pays Cash and Energy.
    enum class RewardType : int { Cash = 0, Flash = 1, Grenade = 2, Health = 3, Energy = 4, Shield = 5 };

    /// One prize of the wheel.
    struct Item {
        std::string name = "Cash";          ///< shown on its card
        float angle = 30;                   ///< wheel angle (degrees) that puts it under the pointer
        RewardType type = RewardType::Cash;
        int reward = 1;                     ///< the amount paid
        std::shared_ptr<Sprite> rewardIcon; ///< shown on its card
        Color rewardColor{1.f, 1.f, 1.f, 1.f}; ///< the card picture's tint
        Ref<RectTransform> transformInWheel; ///< its slot on the wheel, where its card pops out from
    };

    /// Seconds of a spin.
    static constexpr float kSpinSeconds = 4.f;
    /// Full turns of a spin before it reaches the prize's angle (five turns, degrees).
    static constexpr float kTurns = 1800.f;

    /// Smoother-step easing of t in 0..1: 6t^5 - 15t^4 + 10t^3, clamped to 0..1.
    static float Ease(float t);
    /// Whether the game can pay a kind: Cash and Energy.
    static bool Pays(RewardType type) { return type == RewardType::Cash || type == RewardType::Energy; }

    Ref<GameObject> wheel;            ///< the disc that turns, about its z axis
    Ref<Button> playButton;           ///< the paid spin
    Ref<Button> claimButton;          ///< closes the prize card
    Ref<Button> freeButton;           ///< the free spin
    int wheelPrice = 300;             ///< cash a paid spin costs
    std::vector<Item> items;          ///< the prizes (scene content)
    Ref<GameObject> rewardCard;       ///< the prize card
    Ref<Text> title;                  ///< the card's prize name
    Ref<Text> rewardCount;            ///< the card's amount
    Ref<Text> freeText;               ///< the free-spin button's label: "Play", or the countdown
    Ref<Image> icon;                  ///< the card's picture
    Ref<MenuWallet> wallet;           ///< where the payments show (the profile alone without one)
    bool IsFreeSpin = true;           ///< a free spin is offered
    Item currentItem;                 ///< the prize of the current spin
    int currentIndex = -1;            ///< its place in items
    bool isStarted = false;           ///< the wheel is turning
    float finalAngle = 0;             ///< where the turn ends, degrees
    float startAngle = 0;             ///< where it began, degrees
    float currentLerpRotationTime = 0; ///< seconds since the spin began
    int gameCash = 1000;              ///< cash seen at the last paid spin (without a controller: a local purse)
    Calendar::TimePoint dt{};         ///< "now", refreshed every frame

    /// The paid spin: with a controller, needs Cash >= wheelPrice and takes it as the wheel
    /// starts; without one, a spin on the local purse. Nothing while the wheel turns or on a
    /// wheel without prizes.
    void OnPaidSpin();
    /// The free spin, while one is offered and the wheel is still.
    void OnFreeSpin();
    /// The claim button: hides the prize card.
    void OnClaim();
    /// True while the prize card shows.
    bool IsCardOpen() const;

    /// Binds the three buttons.
    void Awake() override;
    /// Reads the daily gate: the free spin is offered when today has reached it, and then the
    /// gate closes until tomorrow at once.
    void OnEnable() override;
    /// The label and the turn.
    void Update() override;

private:
    void StartSpin();
    void Stop();
    void OpenCard();
    void ReadGate();
    void RefreshButtons();
    int gateDay_ = 0; // day of the year the gate was last read on
};

} // namespace qm
