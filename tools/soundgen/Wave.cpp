/*
 * Turns a phase into a sample without keeping any oscillator state, so callers advance the phase
 * themselves. The sine table is built on first use and then shared.
 */
#include <soundgen/Wave.h>

#include <array>
#include <cmath>
#include <numbers>

namespace qm::soundgen {

namespace {
constexpr int kTable = 8192;
// The extra last entry lets Sine read i + 1 from the final cell.
const std::array<float, kTable + 1>& Table() {
    static const std::array<float, kTable + 1> table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) {
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTable));
        }
        return t;
    }();
    return table;
}
}  // namespace

float Wave::Sine(double phase) {
    double f = phase - std::floor(phase);
    double x = f * kTable;
    int i = static_cast<int>(x);
    // A tiny negative phase can round f up to exactly 1, which would put i at 8192 and i + 1 past
    // the end.
    if (i >= kTable) i = kTable - 1;
    float frac = static_cast<float>(x - i);
    const auto& t = Table();
    return t[static_cast<std::size_t>(i)] + frac * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]);
}

float Wave::Triangle(double phase) {
    double f = phase - std::floor(phase);
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float Wave::Saw(double phase, double dt) {
    double t = phase - std::floor(phase);
    double s = 2.0 * t - 1.0;
    // PolyBLEP: round off the jump so the upper partials do not fold back as aliasing.
    if (t < dt) {
        // Both corrections bring the value to 0 at the jump, so the two sides meet there.
        double x = t / dt;
        s -= x + x - x * x - 1.0;
    } else if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        s -= x * x + x + x + 1.0;
    }
    return static_cast<float>(s) * 0.6f;
}

float Wave::MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace qm::soundgen
