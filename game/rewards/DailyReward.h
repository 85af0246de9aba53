#pragma once
// The daily reward's clock: whether today's step of the seven-step cycle may be claimed. A
// reward is due once a day: 24 hours after the last claim, or earlier on a later day of the
// year. The first run only notes the time. It checks when it is created and after each claim;
// the menu's pop-up (DailyRewardClaim) asks it. One instance, reached through Instance().

#include <engine/core/Calendar.h>
#include <engine/core/Component.h>

namespace qm {

class DailyReward : public Component {
public:
    /// Steps in the cycle; a stored step of 7 reads as 0 when the next reward is due.
    static constexpr int kSteps = 7;

    /// The clock, or nullptr when there is none.
    static DailyReward* Instance();

    Calendar::TimePoint timer{};          ///< "now", taken at the last check
    Calendar::TimePoint lastRewardTime{}; ///< the last claim, as read at the last check
    bool IsAvailable = false;             ///< a reward can be claimed now
    int RewardIndex = 0;                  ///< the step to pay next, 0..6 while one is due

    /// Checks the profile against "now": the first run stores the time and offers nothing; an
    /// unreadable stored time offers nothing and is kept.
    void Check();
    /// Claims the due reward: the next step and the time are stored, the design event
    /// "DailyReward" is sent, and the clock checks again. True when one was due; otherwise
    /// only a log line.
    bool ClaimPrize();

    /// Registers the instance and checks.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;
};

} // namespace qm
