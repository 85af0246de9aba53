/*
 * Converts between numbers and text, using to_chars and from_chars where the locale could matter.
 * Int and Float share one path: Digits strips blanks and a plus sign, from_chars parses into a
 * local, and out is written only after the whole text was consumed.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qm {

std::string NumberText::Shortest(float v) {
    // The shortest form of a float fits easily in 32 characters, so the result's error code is not
    // consulted.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string NumberText::TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// strchr also matches the terminating zero of its set, so the extra front and back tests keep a
// NUL character from counting as a blank.
std::string_view NumberText::Trim(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front()) && s.front()) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back()) && s.back()) s.remove_suffix(1);
    return s;
}

namespace {
// from_chars accepts a minus but no plus. One plus is removed: "++5" becomes "+5" and is still
// refused.
std::string_view Digits(std::string_view text) {
    std::string_view s = NumberText::Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}
} // namespace

bool NumberText::Int(std::string_view text, int& out) {
    const std::string_view s = Digits(text);
    if (s.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool NumberText::Float(std::string_view text, float& out) {
    const std::string_view s = Digits(text);
    if (s.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads "inf" and "nan" as valid floats, hence the isfinite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace qm
