#pragma once
// The calendar day of a moment on the device's clock, in its own time zone: the daily
// rewards count days of the year and count down to the next local midnight, and keep their
// last claim as a round-trip date-time text with its offset ("2024-03-05T23:50:00.0000000+01:00").
// "Now" is always Calendar::Now(), so tests set the moment.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <engine/core/Calendar.h>

namespace qm::detail {

/// A moment's local calendar fields.
struct LocalDay {
    int year = 1970;   ///< e.g. 2024
    int dayOfYear = 1; ///< 1..366
    int hour = 0, minute = 0, second = 0;
    long offset = 0;   ///< seconds east of UTC in effect at that moment
};

/// The local calendar fields of t.
LocalDay ToLocal(Calendar::TimePoint t);
/// t as a round-trip text in local time with seven fractional digits and the offset.
std::string RoundTripText(Calendar::TimePoint t);
/// Reads an ISO 8601 date-time "YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM]" (without a
/// zone it is local time); nothing for any other text or an impossible date.
std::optional<Calendar::TimePoint> ParseRoundTrip(std::string_view text);
/// Whole seconds from t to the next local midnight (at most a day, a day of a clock change aside).
std::chrono::seconds UntilMidnight(Calendar::TimePoint t);
/// A span as hours, minutes and seconds, two digits each, joined by ":" ("05:29:45").
std::string Countdown(std::chrono::seconds left);

} // namespace qm::detail
