#pragma once
// The daily reward pop-up of the menu: when the clock (DailyReward) has a reward due, the
// menu's opening shows it with the picture of the due step; its claim button claims on the
// clock and pays the step, its close button hides it. Steps 0, 1, 2 and 4 pay (energy back
// to 10, 1000 cash, 50 cash, the dinosaur card); the other steps keep the streak and pay
// nothing, and their pictures say so.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "MenuWallet.h"

namespace qm {

class Button;
class Text;

class DailyRewardClaim : public Component {
public:
    /// Energy the first step refills to.
    static constexpr int kFullEnergy = 10;

    std::vector<Ref<GameObject>> rewards; ///< one picture per step of the cycle, in order
    int rewardIndex = 0;                  ///< the step shown
    Ref<Button> claimButton;              ///< spent once the reward is claimed
    Ref<Text> claimLabel;                 ///< the claim button's word (optional)
    Ref<GameObject> panel;                ///< the part that pops in (optional)
    Ref<MenuWallet> wallet;               ///< where the payment shows (the profile alone without one)

    /// When the clock has a reward due: shows the due step's picture (step mod pictures) and
    /// the pop-up in front of everything else. Otherwise nothing.
    void Show();
    /// The claim button: claims on the clock and, when that went through, pays the shown step;
    /// then the button is spent.
    void OnClaimReward();
    /// The close button: hides the pop-up.
    void OnEnd();
    /// True while the pop-up shows.
    bool IsOpen() const;
};

} // namespace qm
