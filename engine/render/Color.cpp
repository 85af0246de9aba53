/*
 * Turns text into colours, blends two colours and packs one into 32 bits. Parse lower-cases its
 * input, then either reads hex digits after a '#' or searches a fixed name table, and it writes
 * the result only on success. No call changes anything that a later call depends on.
 */
#include "Color.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace qm {

bool Color::Parse(const char* text, Color& out) {
    if (!text) return false;
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!s.empty() && s[0] == '#') {
        const std::string hex = s.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // stoul alone would accept a sign or stop early at a bad digit, so every character is
        // checked first.
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        const auto v = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        out = Hex(v, hex.size() == 8);
        return true;
    }
    struct Named {
        const char* name;
        Color c;
    };
    // These values can differ from the constants of the same name: "green" is half bright, while
    // "lime" gives Color::green().
    static const Named names[] = {
        {"white", white()},       {"black", black()},           {"red", red()},
        {"green", {0, 0.5f, 0}},  {"lime", green()},            {"blue", blue()},
        {"yellow", {1, 1, 0}},    {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
        {"grey", grey()},         {"gray", grey()},             {"orange", {1, 0.65f, 0}},
        {"clear", clear()},       {"brown", {0.65f, 0.16f, 0.16f}}, {"purple", {0.5f, 0, 0.5f}},
    };
    for (const auto& n : names) {
        if (s == n.name) {
            out = n.c;
            return true;
        }
    }
    return false;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint32_t Color::ToRGBA8() const {
    // Adding 0.5 before the truncating cast rounds to nearest, so 0.5 becomes 128.
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return q(r) | (q(g) << 8) | (q(b) << 16) | (q(a) << 24);
}

} // namespace qm
