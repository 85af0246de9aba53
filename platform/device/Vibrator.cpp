/*
 * Both Vibrate() forms filter a request and append it to history_, from which the total is summed.
 */
#include "Vibrator.h"

namespace qm {

void Vibrator::Vibrate(std::int64_t milliseconds) {
    if (!settings_.hasVibrator || milliseconds <= 0) return;
    history_.push_back({{milliseconds}, -1, false});
}

void Vibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!settings_.hasVibrator || pattern.empty()) return;
    for (auto ms : pattern) {
        if (ms < 0) return; // a negative step is invalid on the device too
    }
    // An index past the end means play once: with 4 steps, repeat 4 becomes -1 while 3 stays.
    if (repeat >= static_cast<int>(pattern.size())) repeat = -1;
    history_.push_back({pattern, repeat, true});
}

std::int64_t Vibrator::TotalMilliseconds() const {
    std::int64_t total = 0;
    for (const auto& v : history_) {
        // Patterns are left out because they mix pauses with vibration.
        if (!v.isPattern) total += v.pattern.front();
    }
    return total;
}

} // namespace qm
