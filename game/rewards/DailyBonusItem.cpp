/*
 * Paints one calendar day into its row and passes a press on to the calendar. The row works on a
 * copy of the day, so a press marks and repaints that copy, while Claimed marks the calendar's own
 * entry.
 */
#include "DailyBonusItem.h"

#include <cstdio>

#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace qm {

std::string DailyBonusItem::RewardText(const DailyBonus::RewardItem& item) {
    char amount[16];
    // Pads to two digits without cutting longer amounts: 5 gives "05", 100 gives "100".
    std::snprintf(amount, sizeof amount, "%02d", item.reward);
    return amount + std::string("/") + DailyBonus::RewardTypeName(item.rewardType);
}

void DailyBonusItem::SetData(const DailyBonus::RewardItem& item) {
    myItem = item;
    const bool claimable = IsClaimable(item);
    if (Text* t = title.get()) t->SetText(item.title);
    if (Text* t = reward.get()) t->SetText(RewardText(item));
    if (Image* i = icon.get()) i->SetSprite(item.icon);
    if (GameObject* o = claim.get()) o->SetActive(claimable);
    if (GameObject* o = claimed.get()) o->SetActive(item.IsCollected);
    const float s = claimable ? DailyBonus::kClaimableScale : 1.f;
    transform().SetLocalScale({s, s, 1.f});
    if (Button* b = button.get()) b->SetInteractable(claimable);
}

void DailyBonusItem::OnItemClick() {
    DailyBonus* owner = calendar.get();
    if (!owner || !owner->HasReward || !IsClaimable(myItem)) return;
    myItem.IsCollected = true;
    // Claimed does not refill the rows, so this one repaints itself.
    SetData(myItem);
    owner->Claimed();
}

} // namespace qm
