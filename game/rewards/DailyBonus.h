#pragma once
// The daily bonus calendar of the menu: a row per day of a cycle; today's day can be claimed
// once per calendar day, and the claim pays the day's reward (cash or energy) and moves the
// calendar on. The status line invites the claim, or counts down to the next local midnight.
// The rows are made once, from the row template, when the calendar is first shown; each
// showing reads the day afresh (the wheel's free spin shares the daily gate) and reveals the
// rows one after another. One instance, reached through Instance().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Calendar.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

#include "MenuWallet.h"

namespace qm {

class DailyBonusItem;
class RectTransform;
class Sprite;
class Text;

class DailyBonus : public Component {
public:
    /// The kinds of reward a day may name; this game pays Cash and Energy.
    enum class RewardType : int { Cash = 0, Flash = 1, Grenade = 2, Health = 3, Energy = 4, Shield = 5 };

    /// One day of the calendar.
    struct RewardItem {
        std::string title;                 ///< "DAY 1"
        std::shared_ptr<Sprite> icon;      ///< its picture
        int reward = 0;                    ///< the amount paid
        RewardType rewardType = RewardType::Cash;
        bool IsAvailable = false;          ///< today's day, claimable
        bool IsCollected = false;          ///< already claimed in this cycle
    };

    /// Makes day `day`'s row under the container, placed where the screen wants it.
    using RowTemplate = std::function<DailyBonusItem*(RectTransform& container, int day)>;

    /// Scale of the claimable row.
    static constexpr float kClaimableScale = 1.12f;
    /// Seconds between two rows of the reveal.
    static constexpr float kRevealStep = 0.1f;

    /// The calendar, or nullptr when there is none.
    static DailyBonus* Instance();
    /// The member name of a reward kind ("Cash"); decimal digits for a value outside.
    static std::string RewardTypeName(RewardType type);
    /// Whether the game can pay a kind: Cash and Energy.
    static bool Pays(RewardType type) { return type == RewardType::Cash || type == RewardType::Energy; }

    std::vector<RewardItem> rewardItems;   ///< the days, in order (scene content)
    RowTemplate row;                        ///< makes a day's row
    Ref<RectTransform> uiGroup;             ///< the rows' container
    Ref<Text> nextRewarTime;                ///< the status line
    std::vector<Ref<DailyBonusItem>> groupList; ///< the rows made, by day
    Calendar::TimePoint dt{};               ///< "now", refreshed every frame
    int rewardIndex = 0;                    ///< the calendar's current day
    bool HasReward = false;                 ///< today's day can be claimed
    Ref<MenuWallet> wallet;                 ///< where a claim's payment shows (the profile alone without one)

    /// Reads the day and the profile and fills every row (each showing does it).
    void Refresh();
    /// Today's claim, after its row was marked: pays the day's reward, stores the day as the
    /// last claimed one and closes the daily gate until tomorrow. Nothing when no claim is open.
    void Claimed();

    /// Registers the instance and makes the rows.
    void Awake() override;
    /// Refreshes, then reveals the rows one after another.
    void OnEnable() override;
    /// The status line; a new day refreshes the calendar while it shows.
    void Update() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    Sequence Reveal();
    int shownDay_ = 0;  // day of the year the calendar was last read on
    int shownYear_ = 0;
};

} // namespace qm
