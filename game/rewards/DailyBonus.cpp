/*
 * Works out which day of the calendar can be claimed, shows it and pays it. Awake makes the rows;
 * each showing calls Refresh, which combines the daily gate with the stored index of the last
 * claim, and then Reveal. A press arrives through DailyBonusItem, which marks its own row and
 * calls Claimed. Claimed updates the calendar's entry, stores the index and closes the gate before
 * it pays. HasReward links these steps: it admits a claim, and while it is false Update watches
 * for a new date.
 */
#include "DailyBonus.h"

#include <engine/tween/Tween.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "DailyBonusItem.h"
#include "detail/DailyGate.h"
#include "detail/DayClock.h"
#include "detail/Pay.h"

namespace qm {

namespace {

Ref<DailyBonus>& InstanceRef() {
    static Ref<DailyBonus> instance;
    return instance;
}

} // namespace

DailyBonus* DailyBonus::Instance() { return InstanceRef().get(); }

std::string DailyBonus::RewardTypeName(RewardType type) {
    switch (type) {
    case RewardType::Cash: return "Cash";
    case RewardType::Flash: return "Flash";
    case RewardType::Grenade: return "Grenade";
    case RewardType::Health: return "Health";
    case RewardType::Energy: return "Energy";
    case RewardType::Shield: return "Shield";
    }
    return std::to_string(static_cast<int>(type));
}

void DailyBonus::Awake() {
    InstanceRef() = Ref<DailyBonus>(this);
    RectTransform* group = uiGroup.get();
    if (!group || !row) return;
    for (int i = 0; i < static_cast<int>(rewardItems.size()); ++i) {
        DailyBonusItem* item = row(*group, i);
        if (item) item->calendar = Ref<DailyBonus>(this);
        // A row that could not be made still takes a place, so a position in groupList is always
        // the day's number.
        groupList.emplace_back(item);
    }
}

void DailyBonus::OnDestroy() {
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void DailyBonus::OnEnable() {
    // Refresh has to come first: it sets each row's scale, which Reveal reads as the size to grow
    // to.
    Refresh();
    StartSequence(Reveal());
}

void DailyBonus::Refresh() {
    dt = Calendar::Now();
    const detail::GateState gate = detail::ReadGate(dt);
    shownDay_ = gate.today;
    shownYear_ = gate.year;
    HasReward = gate.open;
    const Controller* c = Controller::Instance();
    const int last = c ? c->RewardIndex() : -1;
    // With 7 days and 2 as the last claimed index, an open gate makes day 3 claimable and days 0
    // to 2 collected; a closed gate stays on 2 and shows it collected too. A last index of 6 with
    // an open gate gives 7, which wraps to 0 and clears the collected marks.
    rewardIndex = HasReward ? last + 1 : last;
    if (rewardIndex >= static_cast<int>(rewardItems.size())) rewardIndex = 0; // the cycle starts over
    for (int i = 0; i < static_cast<int>(rewardItems.size()); ++i) {
        RewardItem& day = rewardItems[static_cast<std::size_t>(i)];
        day.IsAvailable = HasReward && i == rewardIndex;
        day.IsCollected = i < rewardIndex || (i == rewardIndex && !HasReward);
        if (i < static_cast<int>(groupList.size()))
            if (DailyBonusItem* r = groupList[static_cast<std::size_t>(i)].get()) r->SetData(day);
    }
}

Sequence DailyBonus::Reveal() {
    for (const Ref<DailyBonusItem>& r : groupList)
        if (DailyBonusItem* i = r.get()) i->gameObject().SetActive(false);
    for (const Ref<DailyBonusItem>& r : groupList) {
        co_await Wait(kRevealStep);
        // Looked up after the wait, since the row may have gone in the meantime.
        DailyBonusItem* i = r.get();
        if (!i) continue;
        const glm::vec3 size = i->transform().localScale();
        i->gameObject().SetActive(true);
        // The claimable row grows from 0.672 to 1.12, the others from 0.6 to 1.
        i->transform().SetLocalScale(size * 0.6f);
        Tween::Scale(i->transform(), size, 0.2f).SetEase(Ease::OutBack).SetTarget(&i->gameObject());
    }
}

void DailyBonus::Update() {
    dt = Calendar::Now();
    // An open claim needs no new reading at midnight: its day follows from the last claimed index,
    // not from the date.
    if (!HasReward) {
        const detail::LocalDay day = detail::ToLocal(dt);
        if (day.dayOfYear != shownDay_ || day.year != shownYear_) Refresh(); // midnight passed while it showed
    }
    if (Text* t = nextRewarTime.get())
        t->SetText(HasReward ? std::string("Claim Your Reward") : detail::Countdown(detail::UntilMidnight(dt)));
}

void DailyBonus::Claimed() {
    if (!HasReward || rewardIndex < 0 || rewardIndex >= static_cast<int>(rewardItems.size())) return;
    RewardItem& day = rewardItems[static_cast<std::size_t>(rewardIndex)];
    day.IsAvailable = false;
    day.IsCollected = true;
    // From here on a second press is refused, both by the check above and by the row's own.
    HasReward = false;
    if (Controller* c = Controller::Instance()) {
        c->SetRewardIndex(rewardIndex);
        detail::CloseGate(detail::ReadGate(dt));
    }
    // A day of another kind pays nothing, yet it counts as claimed and the calendar moves on.
    if (day.rewardType == RewardType::Cash) detail::Pay(wallet, detail::Purse::Cash, day.reward);
    else if (day.rewardType == RewardType::Energy) detail::Pay(wallet, detail::Purse::Energy, day.reward);
    if (SoundController* s = SoundController::Instance()) s->Click(5);
}

} // namespace qm
