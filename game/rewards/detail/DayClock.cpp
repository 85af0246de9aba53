/*
 * Converts between time points and local calendar time, for day numbers, time texts and
 * countdowns. RoundTripText writes local time with its UTC offset, and ParseRoundTrip reads it
 * back to the same instant, within 100 ns. Conversions to local fields go through LocalTm, and a
 * text that fails a check gives nullopt.
 */
#include "DayClock.h"

#include <cstdio>
#include <ctime>

namespace qm::detail {

namespace {

using namespace std::chrono;

std::tm LocalTm(Calendar::TimePoint t) {
    // Floor, not truncation, keeps times before 1970 in the right second: -0.5 s becomes -1, and
    // the fraction in RoundTripText stays positive at 0.5 s.
    const std::time_t s = system_clock::to_time_t(floor<seconds>(t));
    std::tm tm{};
    localtime_r(&s, &tm);
    return tm;
}

// Parses exactly n decimal digits at text[at]; false when they are not there.
bool Digits(std::string_view text, std::size_t at, int n, int& out) {
    if (at + static_cast<std::size_t>(n) > text.size()) return false;
    out = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ParseRoundTrip tests it before calling.
int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

LocalDay ToLocal(Calendar::TimePoint t) {
    const std::tm tm = LocalTm(t);
    return {tm.tm_year + 1900, tm.tm_yday + 1, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_gmtoff};
}

std::string RoundTripText(Calendar::TimePoint t) {
    const std::tm tm = LocalTm(t);
    // A quarter second is 250,000,000 ns, so 2,500,000 ticks, printed as 2500000.
    const long long ticks = duration_cast<nanoseconds>(t - floor<seconds>(t)).count() / 100; // 100 ns steps
    const long offset = tm.tm_gmtoff;
    // The sign is printed apart, so the digits come from the magnitude: -12600 gives -03:30.
    const int a = static_cast<int>((offset < 0 ? -offset : offset) % 86400);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ticks, offset < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return buf;
}

std::optional<Calendar::TimePoint> ParseRoundTrip(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test comes before single characters are read, so a short text is never indexed
    // past its end.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) ||
        text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    std::size_t at = 19;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Each digit is worth a tenth of the one before: .25 gives 200,000,000 + 50,000,000 ns, so
        // shorter fractions need no padding.
        long long scale = 100'000'000, value = 0;
        const std::size_t first = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            if (at - first >= 9) return std::nullopt; // finer than a nanosecond is not a time this game wrote
            value += (text[at] - '0') * scale;
            scale /= 10;
        }
        if (at == first) return std::nullopt;
        fraction = nanoseconds(value);
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    std::time_t whole;
    if (at == text.size()) { // no zone: local time
        // A value of -1 lets mktime decide whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        whole = std::mktime(&tm);
    } else if (text[at] == 'Z' && at + 1 == text.size()) {
        whole = timegm(&tm);
    } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
        int oh, om;
        if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
        const long offset = (oh * 3600L + om * 60L) * (text[at] == '-' ? -1 : 1);
        // A positive offset means local time is ahead of UTC, so it is subtracted: 12:00+02:00 is
        // 10:00 UTC.
        whole = timegm(&tm) - offset;
    } else {
        return std::nullopt;
    }
    return time_point_cast<Calendar::TimePoint::duration>(system_clock::from_time_t(whole) + fraction);
}

std::chrono::seconds UntilMidnight(Calendar::TimePoint t) {
    std::tm next = LocalTm(t);
    // mktime normalises the overflow, so 31 January plus one becomes 1 February; going through
    // local midnight also allows for days of 23 or 25 hours.
    next.tm_mday += 1;
    next.tm_hour = next.tm_min = next.tm_sec = 0;
    next.tm_isdst = -1;
    const auto midnight = system_clock::from_time_t(std::mktime(&next));
    return duration_cast<seconds>(midnight - t);
}

std::string Countdown(std::chrono::seconds left) {
    // A negative remainder shows 00:00:00; hours are not wrapped at 24, so 90000 s reads 25:00:00.
    const long long s = left.count() < 0 ? 0 : left.count();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

} // namespace qm::detail
