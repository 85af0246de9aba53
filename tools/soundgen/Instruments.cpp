/*
 * Synthesises single notes and drum hits, each into a new buffer at kRate that the caller can
 * place with Clip::Mix. Held instruments take their buffer length from Adsr::Length, so the
 * release fits and ends in silence; struck ones decay through Perc and mostly ignore how long the
 * note is held. Oscillator phases are running sums in cycles, which lets pitch bend without
 * clicks. Methods that need noise or random phases take the caller's Rng and advance it, so the
 * order of calls affects the result.
 */
#include <soundgen/Instruments.h>

#include <algorithm>
#include <cmath>
#include <soundgen/Adsr.h>
#include <soundgen/Biquad.h>
#include <soundgen/Clip.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);
std::size_t Samples(float seconds) { return static_cast<std::size_t>(std::max(seconds, 0.0f) * kR); }
}  // namespace

// A burst of noise circulates in a delay line one period long, and each trip averages neighbouring
// samples, so the high partials fade first and a string tone remains. The line length sets the
// pitch: 440 Hz gives 50 samples. The frequency must be above zero.
std::vector<float> Instruments::Pluck(float hz, float dur, float bright, Rng& rng) {
    const float len = dur + 1.2f;
    std::vector<float> out(Samples(len));
    auto period = std::max<std::size_t>(2, static_cast<std::size_t>(kR / hz));
    std::vector<float> line(period);
    // Excite with low-passed noise: darker picks sound like nylon, brighter like steel.
    OnePole pick;
    pick.SetLowpass(800.0f + 6000.0f * bright, kR);
    for (auto& s : line) s = pick.Process(rng.Noise());
    // Gain per trip runs from 0.992 for the darkest pick to 0.996 for the brightest. It must stay
    // below 1 or the string would not die away.
    float loss = 0.996f - 0.004f * (1.0f - bright);
    std::size_t pos = 0;
    float prev = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float cur = line[pos];
        float next = 0.5f * (cur + prev) * loss;
        prev = cur;
        line[pos] = next;
        if (++pos == period) pos = 0;
        // After the note is let go, the level falls with a 0.15 s time constant. The extra 1.2 s
        // in the buffer is eight of those, leaving about 0.03 percent.
        float damp = t < dur ? 1.0f : std::exp(-(t - dur) / 0.15f);
        // A 2 ms ramp hides the step into the noise.
        out[i] = cur * damp * std::min(1.0f, t / 0.002f);
    }
    return out;
}

std::vector<float> Instruments::Bell(float hz, float dur, float ratio, float index, float decay) {
    // Long enough for four decay times, when the level is below 2 percent, even if dur is shorter.
    const float len = std::max(dur, decay * 4.0f);
    std::vector<float> out(Samples(len));
    double pc = 0.0, pm = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float env = Perc(t, 0.003f, decay);
        // The modulation dies faster than the loudness, so a bright strike mellows into a nearly
        // pure tone.
        float menv = Perc(t, 0.001f, decay * 0.4f);
        float mod = Wave::Sine(pm) * index * menv;
        // The index is added to a phase in cycles, so 1.0 swings it by a whole turn, not by one
        // radian.
        out[i] = Wave::Sine(pc + mod) * env;
        pc += hz / kR;
        pm += hz * ratio / kR;
    }
    return out;
}

std::vector<float> Instruments::EPiano(float hz, float dur) {
    Adsr env(0.004f, 1.6f, 0.25f, 0.5f);
    const float len = env.Length(dur);
    std::vector<float> out(Samples(len));
    double pc = 0.0, pm = 0.0, pt = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float e = env.At(t, dur);
        // Brightness starts at 1.4 and settles at 0.2. The 0.5 below halves it to a swing of 0.7
        // and then 0.1 cycles.
        float idx = 1.2f * std::exp(-t / 0.35f) + 0.2f;
        float tine = 0.25f * std::exp(-t / 0.05f) * Wave::Sine(pt);
        out[i] = (Wave::Sine(pc + idx * Wave::Sine(pm) * 0.5) + tine) * e;
        pc += hz / kR;
        pm += hz / kR;
        pt += hz * 7.0 / kR;
    }
    return out;
}

std::vector<float> Instruments::Pad(float hz, float dur, float attack, float release, float cutoff, Rng& rng) {
    Adsr env(attack, 1.0f, 0.85f, release);
    std::vector<float> out(Samples(env.Length(dur)));
    // Random starting phases keep the three saws from lining up at the onset. The braces draw them
    // in order, so a given generator state gives the same pad.
    double ph[3] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
    // Slight detuning makes a slow beat: at 440 Hz the second saw runs about 1.5 Hz sharp.
    const float det[3] = {1.0f, 1.0035f, 0.9962f};
    Biquad lp;
    lp.SetLowpass(cutoff, 0.6f, kR);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float s = 0.0f;
        for (int v = 0; v < 3; ++v) {
            s += Wave::Saw(ph[v], hz * det[v] / kR);
            ph[v] += hz * det[v] / kR;
        }
        // The envelope comes after the filter, so it also silences what the filter is still
        // ringing with.
        out[i] = lp.Process(s * 0.33f) * env.At(t, dur);
    }
    return out;
}

std::vector<float> Instruments::Flute(float hz, float dur, Rng& rng) {
    Adsr env(0.06f, 0.3f, 0.8f, 0.18f);
    std::vector<float> out(Samples(env.Length(dur)));
    Biquad breath;
    breath.SetBandpass(hz * 2.0f, 2.0f, kR);
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // Vibrato grows over the first 0.4 s to 0.6 percent, leaving the onset steady.
        float vib = 1.0f + 0.006f * std::min(1.0f, t / 0.4f) * Wave::Sine(t * 5.2);
        float tone = Wave::Sine(ph) + 0.22f * Wave::Sine(ph * 2.0) + 0.08f * Wave::Sine(ph * 3.0);
        float air = breath.Process(rng.Noise()) * 0.35f;
        out[i] = (tone + air) * env.At(t, dur);
        ph += hz * vib / kR;
    }
    return out;
}

std::vector<float> Instruments::Marimba(float hz, float dur) {
    const float len = std::max(dur, 1.2f);
    std::vector<float> out(Samples(len));
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float body = Wave::Sine(ph) * Perc(t, 0.002f, 0.35f);
        // The overtones multiply the running phase by 3.93 and 9.2, so ph must not be wrapped to
        // 0..1: a wrap would make them jump.
        float over = Wave::Sine(ph * 3.93) * Perc(t, 0.001f, 0.05f) * 0.35f;
        float knock = Wave::Sine(ph * 9.2) * Perc(t, 0.0005f, 0.008f) * 0.2f;
        out[i] = body + over + knock;
        ph += hz / kR;
    }
    return out;
}

std::vector<float> Instruments::Bass(float hz, float dur) {
    Adsr env(0.01f, 0.4f, 0.7f, 0.12f);
    std::vector<float> out(Samples(env.Length(dur)));
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // Fixed harmonics share one envelope, so the tone colour stays constant while the level
        // changes.
        out[i] = (Wave::Sine(ph) + 0.25f * Wave::Sine(ph * 2.0) + 0.08f * Wave::Sine(ph * 3.0)) * env.At(t, dur);
        ph += hz / kR;
    }
    return out;
}

std::vector<float> Instruments::Horn(float hz, float dur) {
    Adsr env(0.18f, 0.6f, 0.8f, 0.5f);
    std::vector<float> out(Samples(env.Length(dur)));
    Biquad lp;
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        float e = env.At(t, dur);
        // The cut-off follows loudness, from 250 Hz at silence to 1650 Hz at the peak, so louder
        // is brighter. It is refreshed every 32 samples, including the first.
        if ((i & 31) == 0) lp.SetLowpass(250.0f + 1400.0f * e, 0.8f, kR);
        out[i] = lp.Process(Wave::Saw(ph, hz / kR)) * e;
        ph += hz * (1.0f + 0.003f * Wave::Sine(t * 4.5)) / kR;
    }
    return out;
}

std::vector<float> Instruments::Kick(float weight) {
    std::vector<float> out(Samples(0.45f));
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // The pitch drops from 135 towards 45 Hz and is near 78 Hz after 35 ms. That fall makes
        // the thump; weight only lengthens the decay.
        float f = 45.0f + 90.0f * std::exp(-t / 0.035f);
        out[i] = Wave::Sine(ph) * Perc(t, 0.002f, 0.12f + 0.1f * weight);
        ph += f / kR;
    }
    return out;
}

std::vector<float> Instruments::Shaker(float length, Rng& rng) {
    std::vector<float> out(Samples(length + 0.05f));
    Biquad bp;
    bp.SetBandpass(6500.0f, 1.2f, kR);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // The decay scales with length, which must be above zero: 0.1 gives a 30 ms time constant
        // in a 0.15 s buffer.
        out[i] = bp.Process(rng.Noise()) * Perc(t, 0.006f, length * 0.3f);
    }
    return out;
}

std::vector<float> Instruments::HandDrum(float hz, Rng& rng) {
    std::vector<float> out(Samples(0.5f));
    Biquad slap;
    slap.SetBandpass(1800.0f, 1.5f, kR);
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // The pitch begins 40 percent high and settles in a few hundredths of a second, like a
        // skin tightened by the hit.
        float f = hz * (1.0f + 0.4f * std::exp(-t / 0.01f));
        float body = Wave::Sine(ph) * Perc(t, 0.001f, 0.11f);
        float skin = slap.Process(rng.Noise()) * Perc(t, 0.0005f, 0.015f) * 0.8f;
        out[i] = body + skin;
        ph += f / kR;
    }
    return out;
}

std::vector<float> Instruments::Taiko(float hz, Rng& rng) {
    std::vector<float> out(Samples(1.4f));
    OnePole thud;
    thud.SetLowpass(500.0f, kR);
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // A wider and slower drop than HandDrum's, 60 percent over a 30 ms constant, makes the
        // drum sound larger.
        float f = hz * (1.0f + 0.6f * std::exp(-t / 0.03f));
        float body = Wave::Sine(ph) * Perc(t, 0.002f, 0.38f);
        float hit = thud.Process(rng.Noise()) * Perc(t, 0.001f, 0.04f) * 1.5f;
        out[i] = body + hit;
        ph += f / kR;
    }
    return out;
}

std::vector<float> Instruments::Strings(float hz, float dur, float tremoloHz, Rng& rng) {
    Adsr env(0.25f, 1.0f, 0.9f, 0.4f);
    std::vector<float> out(Samples(env.Length(dur)));
    Biquad lp;
    lp.SetLowpass(1800.0f, 0.7f, kR);
    double ph[2] = {rng.Uniform(), rng.Uniform()};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kR;
        // Tremolo swings the level between 0.2 and 1.0, so the sound never cuts out fully. A rate
        // of zero holds it at 0.6.
        float trem = 0.6f + 0.4f * Wave::Sine(t * tremoloHz);
        float s = Wave::Saw(ph[0], hz / kR) + Wave::Saw(ph[1], hz * 1.004f / kR);
        ph[0] += hz / kR;
        ph[1] += hz * 1.004f / kR;
        out[i] = lp.Process(s * 0.5f) * trem * env.At(t, dur);
    }
    return out;
}

}  // namespace qm::soundgen
