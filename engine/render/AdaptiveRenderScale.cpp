#include "AdaptiveRenderScale.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {
constexpr int kSettleFrames = 20;   // a step's effect shows in the smoothed time by then
constexpr int kRoomFrames = 60;     // a second well inside the budget before a step up
constexpr int kFirstProbe = 300;    // five seconds on budget before a step up is tried
constexpr int kLongestProbe = 3600; // tries no rarer than once a minute
constexpr float kSmoothing = 0.1f;
constexpr float kLong = 1.15f, kOnBudget = 1.05f, kRoom = 0.8f; // times the target
} // namespace

void AdaptiveRenderScale::SetTargetFrameTime(float seconds) { target_ = std::clamp(seconds, 1.f / 240.f, 1.f); }

void AdaptiveRenderScale::Reset() {
    scale_ = 1.f;
    average_ = 0.f;
    sinceChange_ = roomy_ = onBudget_ = 0;
    probeWait_ = kFirstProbe;
    probing_ = false;
}

float AdaptiveRenderScale::Update(float frameSeconds) {
    if (!(frameSeconds > 0.f) || frameSeconds > 0.25f) return scale_;
    average_ = average_ <= 0.f ? frameSeconds : average_ + (frameSeconds - average_) * kSmoothing;
    ++sinceChange_;
    roomy_ = frameSeconds < target_ * kRoom ? roomy_ + 1 : 0;
    onBudget_ = frameSeconds <= target_ * kOnBudget ? onBudget_ + 1 : 0;
    if (sinceChange_ < kSettleFrames) return scale_;
    if (probing_ && sinceChange_ >= 2 * kRoomFrames) probing_ = false; // the try held

    auto step = [&](float by) {
        scale_ = std::clamp(std::round((scale_ + by) * 10.f) / 10.f, kMinScale, 1.f);
        sinceChange_ = roomy_ = onBudget_ = 0;
    };
    if (average_ > target_ * kLong) {
        if (scale_ > kMinScale) {
            // A try that did not hold waits twice as long before the next.
            if (probing_) probeWait_ = std::min(probeWait_ * 2, kLongestProbe);
            probing_ = false;
            step(-kStep);
        }
        return scale_;
    }
    if (scale_ >= 1.f) return scale_;
    if (roomy_ >= kRoomFrames) {
        probing_ = false;
        step(kStep);
    } else if (onBudget_ >= probeWait_) {
        probing_ = true;
        step(kStep);
    }
    return scale_;
}

} // namespace qm
