/*
 * Mixes animal sounds into a clip the caller already holds, so several calls can be layered.
 * Render drives a sawtooth along the pitch curve, adds growl and breath, darkens the sum, and
 * passes it through three resonances side by side before the envelope. Snort has no pitched
 * source, just shaped noise. Both advance the caller's Rng, so the order of calls affects the
 * samples.
 */
#include <soundgen/Voice.h>

#include <algorithm>
#include <cmath>
#include <soundgen/Biquad.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);

// Points must be in rising time order with pitches above zero. Before the first and after the last
// point the pitch holds, and with no points it is 200 Hz. Halfway between 200 Hz and 800 Hz gives
// 400 Hz, not 500.
float PitchAt(const VoiceShape& v, float x) {
    if (v.pitch.empty()) return 200.0f;
    if (x <= v.pitch.front()[0]) return v.pitch.front()[1];
    for (std::size_t i = 1; i < v.pitch.size(); ++i) {
        if (x <= v.pitch[i][0]) {
            float a = v.pitch[i - 1][0], b = v.pitch[i][0];
            float k = b > a ? (x - a) / (b - a) : 1.0f;
            k = k * k * (3.0f - 2.0f * k);
            // Geometric interpolation: glides sound even in every register.
            return v.pitch[i - 1][1] * std::pow(v.pitch[i][1] / v.pitch[i - 1][1], k);
        }
    }
    return v.pitch.back()[1];
}
}  // namespace

void Voice::Render(Clip& c, float at, const VoiceShape& v, float gain, Rng& rng) {
    const auto s0 = static_cast<std::size_t>(at * kR + 0.5f);
    const auto n = static_cast<std::size_t>(v.dur * kR);
    Biquad f[3];
    for (int k = 0; k < 3; ++k) f[k].SetBandpass(v.formants[static_cast<std::size_t>(k)], v.q, kR);
    const float fg[3] = {1.0f, 0.7f, 0.35f};
    Biquad tone;
    tone.SetLowpass(v.brightHz, 0.7f, kR);
    OnePole flutter, drift;
    flutter.SetLowpass(35.0f, kR);
    drift.SetLowpass(6.0f, kR);
    double ph = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        float x = static_cast<float>(i) / static_cast<float>(n);
        // Slow random drift keeps the pitch from sounding mechanical; some remains even when rough
        // is 0.
        float jitter = 1.0f + 0.03f * drift.Process(rng.Noise()) * (0.3f + v.rough);
        float hz = PitchAt(v, x) * jitter * (1.0f + v.vibrato * Wave::Sine(t * v.vibHz));
        float src = Wave::Saw(ph, hz / kR);
        if (v.rough > 0.0f) {
            // Growl: a subharmonic and fast irregular amplitude flutter.
            src += v.rough * 0.7f * Wave::Sine(ph * 0.5);
            // The factor stays between 1 - 0.8 * rough and 1, so full growl dips to 0.2 at the
            // lowest.
            src *= 1.0f - v.rough * 0.8f * (0.5f + 0.5f * std::tanh(4.0f * flutter.Process(rng.Noise() * 3.0f)));
        }
        // Breath rides through the same mouth: darkened with the source, shaped by the formants.
        src = tone.Process(src + v.breath * rng.Noise() * 1.5f);
        float out = 0.15f * src;
        for (int k = 0; k < 3; ++k) out += fg[k] * f[k].Process(src);
        // With the default shape the level is full from 0.03 s to 0.85 s of the 1 s call.
        float env = std::min(1.0f, t / v.attack) * std::min(1.0f, (v.dur - t) / v.release);
        c.Add(s0 + i, gain * out * env);
        // Left unwrapped on purpose: the subharmonic reads ph * 0.5, which would jump if ph were
        // cut back to 0..1.
        ph += hz / kR;
    }
}

void Voice::Snort(Clip& c, float at, float dur, float hz, float gain, Rng& rng) {
    const auto s0 = static_cast<std::size_t>(at * kR + 0.5f);
    const auto n = static_cast<std::size_t>(dur * kR);
    // Air through a nose: a broad resonance with the hiss rolled off above it.
    Biquad bp, lp;
    bp.SetBandpass(hz, 1.2f, kR);
    lp.SetLowpass(hz * 2.5f, 0.7f, kR);
    for (std::size_t i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(n);
        // The square root moves the peak of the sine to a quarter of the way in, giving a quick
        // puff and a longer tail.
        float env = std::sin(3.14159265f * std::sqrt(x)) * (1.0f - x * 0.5f);
        c.Add(s0 + i, gain * lp.Process(bp.Process(rng.Noise())) * env * 2.5f);
    }
}

}  // namespace qm::soundgen
