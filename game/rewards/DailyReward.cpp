/*
 * Decides whether a daily step is due and records its claim. Check compares the stored claim time
 * with now and sets IsAvailable and RewardIndex; ClaimPrize relies on them, stores the new state
 * and checks again. The payment itself is left to the caller.
 */
#include "DailyReward.h"

#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <game/data/Controller.h>

#include "detail/DayClock.h"

namespace qm {

namespace {

Ref<DailyReward>& InstanceRef() {
    static Ref<DailyReward> instance;
    return instance;
}

} // namespace

DailyReward* DailyReward::Instance() { return InstanceRef().get(); }

void DailyReward::Awake() {
    InstanceRef() = Ref<DailyReward>(this);
    Check();
}

void DailyReward::OnDestroy() {
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void DailyReward::Check() {
    IsAvailable = false;
    timer = Calendar::Now();
    Controller* c = Controller::Instance();
    if (!c) return;
    const std::string stored = c->LastRewardTime();
    RewardIndex = c->LastReward();
    if (stored.empty()) { // the first run: from now on a day counts
        c->SetLastRewardTime(detail::RoundTripText(timer));
        return;
    }
    const auto last = detail::ParseRoundTrip(stored);
    if (!last) {
        Log::Warning("DailyReward: the last claim time '" + stored + "' cannot be read; no reward is offered");
        return;
    }
    lastRewardTime = *last;
    const auto apart = timer > lastRewardTime ? timer - lastRewardTime : lastRewardTime - timer;
    // A claim at 23:00 on day 62 is due again at 01:00 on day 63, after only two hours, because
    // the local day number has risen.
    IsAvailable = apart >= std::chrono::hours(24) || detail::ToLocal(timer).dayOfYear > detail::ToLocal(lastRewardTime).dayOfYear;
    if (IsAvailable && RewardIndex == kSteps) RewardIndex = 0;
}

bool DailyReward::ClaimPrize() {
    Controller* c = Controller::Instance();
    const bool claimed = IsAvailable && c;
    if (claimed) {
        // Claiming step 6 stores 7, which Check turns back into 0 once the next reward is due.
        c->SetLastReward(RewardIndex + 1);
        c->SetLastRewardTime(detail::RoundTripText(timer));
        IsAvailable = false;
        c->DesignEvent("DailyReward");
    } else {
        Log::Info("DailyReward: no reward is due");
    }
    // This moves RewardIndex on to the step just stored, so a caller that pays must have noted the
    // claimed step beforehand.
    Check();
    return claimed;
}

} // namespace qm
