/*
 * Converts a setting's stored text on each call, with nothing cached. Each typed reading trims
 * outer whitespace, then needs the whole remaining text to match, so a bad text and a genuine zero
 * look alike to the caller.
 */
#include "ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qm {

namespace {
std::string Trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace

bool ConfigValue::BooleanValue() const {
    std::string t = Trimmed(text_);
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

std::int64_t ConfigValue::LongValue() const {
    const std::string t = Trimmed(text_);
    if (t.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    // The end check rejects partial matches: "12abc" stops at 'a' here and again in strtod, giving
    // 0.
    if (errno == 0 && end && *end == '\0') return static_cast<std::int64_t>(v);
    // A whole number written as a real ("3.0", "5e9") still reads whole.
    errno = 0;
    const double d = std::strtod(t.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(d)) return 0;
    // The cast is undefined outside the 64-bit range. The limit is 2^63: its negative fits, 2^63
    // itself does not, hence < below and >= above. Fractions are cut toward zero, so "-2.9" gives
    // -2.
    if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return 0;
    return static_cast<std::int64_t>(d);
}

double ConfigValue::DoubleValue() const {
    const std::string t = Trimmed(text_);
    if (t.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    // strtod accepts "inf" and "nan" without setting errno, so isfinite has to turn them into 0.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(d)) return 0;
    return d;
}

const char* ValueSourceName(ValueSource source) {
    switch (source) {
    case ValueSource::StaticValue: return "StaticValue";
    case ValueSource::RemoteValue: return "RemoteValue";
    case ValueSource::DefaultValue: return "DefaultValue";
    }
    return "?";
}

} // namespace qm
