#pragma once
// The daily gate the calendar and the wheel share: the day of the year from which the next
// calendar claim and the next free spin are offered, kept per year. Opening the wheel with
// its free spin, or claiming a calendar day, closes it until tomorrow for both.

#include <engine/core/Calendar.h>

namespace qm::detail {

/// The gate as read at a moment.
struct GateState {
    int year = 0;      ///< the local year of the moment
    int today = 1;     ///< its day of the year, 1..366
    bool open = false; ///< today has reached the stored gate (false without a controller)
};

/// Reads the gate at t.
GateState ReadGate(Calendar::TimePoint t);
/// Closes the gate until the day after the state's day (nothing without a controller).
void CloseGate(const GateState& state);

} // namespace qm::detail
