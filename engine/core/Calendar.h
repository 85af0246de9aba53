#pragma once
// Calendar "now" for daily rewards and the like. Gameplay uses Time, never this.

#include <chrono>
#include <optional>

namespace qm {

class Calendar {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// The wall-clock time, or the time a test has set.
    static TimePoint Now();
    /// Makes Now() return a fixed time (tests).
    static void Set(TimePoint t);
    /// Moves a set time forward (tests).
    static void Advance(std::chrono::seconds s);
    /// Returns to the real wall clock.
    static void Reset();
};

} // namespace qm
