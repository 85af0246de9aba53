#pragma once
// A linear RGBA colour, each channel 0..1 (values above 1 are allowed for emission).

#include <cstdint>

#include <glm/vec4.hpp>

namespace qm {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    /// From 8-bit channels, 0..255.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    /// From 0xRRGGBB (alpha 1) or, with hasAlpha, 0xRRGGBBAA.
    static constexpr Color Hex(std::uint32_t v, bool hasAlpha = false) {
        return hasAlpha ? Bytes((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255)
                        : Bytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
    /// Parses "#RRGGBB", "#RRGGBBAA" or a name (white, black, red, green, blue, yellow, cyan,
    /// magenta, grey/gray, orange, clear). Returns false and leaves out alone when unknown.
    static bool Parse(const char* text, Color& out);
    /// Straight interpolation, t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// As a glm vector (r, g, b, a).
    constexpr glm::vec4 vec() const { return {r, g, b, a}; }
    /// Packed as 0xAABBGGRR (byte order R, G, B, A in memory), channels clamped.
    std::uint32_t ToRGBA8() const;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace qm
