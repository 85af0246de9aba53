/*
 * Adds short effects into an existing clip, one sample at a time, through Clip::Add. Each method
 * turns its start and length into sample counts at kRate, then multiplies an oscillator or
 * filtered noise by an envelope. Because they add, events can be layered, and nothing here limits
 * the sum. Clips must run at kRate for times and pitches to hold.
 */
#include <soundgen/Fx.h>

#include <cmath>
#include <numbers>
#include <soundgen/Adsr.h>
#include <soundgen/Biquad.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);
// Start rounds and Count truncates. Both cast to an unsigned type, so times must not be negative.
std::size_t Start(float at) { return static_cast<std::size_t>(at * kR + 0.5f); }
std::size_t Count(float seconds) { return static_cast<std::size_t>(seconds * kR); }
}  // namespace

void Fx::Blip(Clip& c, float at, float hz, float dur, float gain, float fm) {
    const auto s0 = Start(at);
    const auto n = Count(dur);
    double pc = 0.0, pm = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        // The pitch starts 8 percent high and settles within a few hundredths of a second.
        float f = hz * (1.0f + 0.08f * std::exp(-t / 0.006f));
        // The ramp takes the tail to zero at dur, where the exponential alone would stop at about
        // 3 percent and click.
        float env = Perc(t, 0.0015f, dur * 0.28f) * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        float mod = fm * Wave::Sine(pm) * std::exp(-t / 0.02f);
        c.Add(s0 + i, gain * env * (Wave::Sine(pc + mod) + 0.12f * Wave::Sine(pc * 2.0)));
        // Phases count cycles and are accumulated, so a changing frequency never makes the wave
        // jump.
        pc += f / kR;
        pm += f * 2.0f / kR;
    }
}

void Fx::Tick(Clip& c, float at, float gain, float hz, Rng& rng) {
    Biquad bp;
    bp.SetBandpass(hz, 1.4f, kR);
    const auto s0 = Start(at);
    // The 20 ms window is about eight decay times, so the cut at its end is inaudible.
    const auto n = Count(0.02f);
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        c.Add(s0 + i, gain * bp.Process(rng.Noise()) * Perc(t, 0.0003f, 0.0025f) * 2.5f);
    }
}

void Fx::Clack(Clip& c, float at, float gain, float hz, float ring, Rng& rng) {
    // Modes of a small steel part: inharmonic, the high ones dying first.
    const float ratios[] = {1.0f, 1.58f, 2.37f, 3.41f};
    const float amps[] = {0.5f, 0.35f, 0.25f, 0.15f};
    Biquad hp;
    hp.SetHighpass(hz * 0.8f, 0.7f, kR);
    const auto s0 = Start(at);
    // Six times the slowest decay leaves that mode near 0.25 percent at the end.
    const auto n = Count(ring * 6.0f + 0.03f);
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        float noise = hp.Process(rng.Noise()) * Perc(t, 0.0002f, 0.004f) * 1.6f;
        float modes = 0.0f;
        for (int m = 0; m < 4; ++m) {
            modes += amps[m] * std::sin(2.0f * std::numbers::pi_v<float> * hz * ratios[m] * t) *
                     Perc(t, 0.0003f, ring / (1.0f + 0.6f * static_cast<float>(m)));
        }
        // A dull body knock under the ring gives the part its weight.
        float knock = std::sin(2.0f * std::numbers::pi_v<float> * hz * 0.22f * t) * Perc(t, 0.0005f, 0.012f) * 0.6f;
        c.Add(s0 + i, gain * (noise + modes + knock));
    }
}

void Fx::Swoosh(Clip& c, float at, float dur, float fromHz, float toHz, float gain, float q, Rng& rng) {
    Biquad bp;
    const auto s0 = Start(at);
    const auto n = Count(dur);
    for (std::size_t i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(n);
        // Retuning every 16 samples saves the power and trigonometry, and i 0 sets the filter
        // before its first use. The centre moves by equal ratios: 200 to 3200 Hz passes 800
        // halfway. Both ends must be above zero.
        if ((i & 15) == 0) bp.SetBandpass(fromHz * std::pow(toHz / fromHz, x), q, kR);
        float env = std::sin(std::numbers::pi_v<float> * x);
        c.Add(s0 + i, gain * bp.Process(rng.Noise()) * env * env);
    }
}

void Fx::Sweep(Clip& c, float at, float dur, float fromHz, float toHz, float gain) {
    const auto s0 = Start(at);
    const auto n = Count(dur);
    double ph = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(n);
        float f = fromHz * std::pow(toHz / fromHz, x);
        // The envelope starts at zero and returns almost to zero, so neither edge clicks.
        float env = std::sin(std::numbers::pi_v<float> * x);
        c.Add(s0 + i, gain * env * Wave::Sine(ph));
        ph += f / kR;
    }
}

}  // namespace qm::soundgen
