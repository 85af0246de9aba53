#pragma once
// One day's row of the daily bonus calendar: its title, picture and reward ("100/Cash"), a
// claim marker while it is today's open claim, a collected marker once claimed. The open
// claim is drawn larger and is the only row whose button works.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "DailyBonus.h"

namespace qm {

class Button;
class Image;
class Text;

class DailyBonusItem : public Component {
public:
    Ref<Text> title;             ///< the day's title
    Ref<Text> reward;            ///< amount and kind
    Ref<Image> icon;             ///< the day's picture
    Ref<GameObject> claim;       ///< shown while the day can be claimed
    Ref<GameObject> claimed;     ///< shown once the day is collected
    Ref<Button> button;          ///< the row's button (optional)
    DailyBonus::RewardItem myItem; ///< the day as last filled
    Ref<DailyBonus> calendar;    ///< the calendar the row belongs to

    /// The reward text of a day: the amount with at least two digits, "/", the kind ("100/Cash").
    static std::string RewardText(const DailyBonus::RewardItem& item);
    /// True when the day can be claimed now.
    static bool IsClaimable(const DailyBonus::RewardItem& item) { return item.IsAvailable && !item.IsCollected; }

    /// Fills the row from a day: texts, picture, markers, scale (1.12 when claimable, else 1)
    /// and whether the button works.
    void SetData(const DailyBonus::RewardItem& item);
    /// The row's button: a claimable day is marked collected, filled again and claimed.
    void OnItemClick();
};

} // namespace qm
