/*
 * Holds a sound as a float buffer and applies whole-buffer effects to it. Loops and one-shots
 * share the code: loops wrap writes, and filters, echo and reverb run over them twice so that the
 * kept pass starts with the state left by the end of the loop. Effects change the samples in place
 * and never the length, so tails past the end of a one-shot are lost. Levels may exceed 1.0 until
 * Normalise.
 */
#include <soundgen/Clip.h>

#include <algorithm>
#include <cmath>
#include <soundgen/Biquad.h>
#include <soundgen/Reverb.h>

namespace qm::soundgen {

// The length is rounded to the nearest sample. It uses the parameter because data_ is initialised
// before rate_.
Clip::Clip(float seconds, int rate, bool loop)
    : data_(static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate) + 0.5f), 0.0f),
      rate_(rate), loop_(loop) {}

void Clip::Add(std::size_t index, float value) {
    // An empty loop would otherwise take a remainder by zero.
    if (data_.empty()) return;
    if (loop_) {
        data_[index % data_.size()] += value;
    } else if (index < data_.size()) {
        data_[index] += value;
    }
}

// A negative start is moved to zero. Samples are not resampled, so they must already be at this
// clip's rate.
void Clip::Mix(const std::vector<float>& samples, float at, float gain) {
    auto start = static_cast<std::size_t>(std::max(at, 0.0f) * static_cast<float>(rate_) + 0.5f);
    for (std::size_t i = 0; i < samples.size(); ++i) Add(start + i, samples[i] * gain);
}

void Clip::AddReverb(float size, float damp, float wet, float preDelay) {
    Reverb room(size, damp, rate_);
    const std::size_t n = data_.size();
    const auto pre = static_cast<std::size_t>(preDelay * static_cast<float>(rate_));
    std::vector<float> tail(n, 0.0f);
    if (loop_) {
        // First pass fills the room; the second pass is what a listener hears in steady looping.
        for (std::size_t pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                // Adding n before subtracting keeps the unsigned index from going below zero: with
                // n 1000 and pre 330, i 0 reads sample 670.
                float y = room.Process(data_[(i + n - pre % n) % n]);
                if (pass == 1) tail[i] = y;
            }
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) tail[i] = room.Process(i >= pre ? data_[i - pre] : 0.0f);
    }
    for (std::size_t i = 0; i < n; ++i) data_[i] += tail[i] * wet;
}

void Clip::AddEcho(float delay, float feedback, float wet, float toneHz) {
    // At least one slot is needed, because the loop reads line[pos] at once.
    const auto d = std::max<std::size_t>(1, static_cast<std::size_t>(delay * static_cast<float>(rate_)));
    std::vector<float> line(d, 0.0f);
    // Two poles: distance takes the highs off a reflection quickly.
    OnePole tone, tone2;
    tone.SetLowpass(toneHz, static_cast<float>(rate_));
    tone2.SetLowpass(toneHz, static_cast<float>(rate_));
    std::size_t pos = 0;
    const std::size_t passes = loop_ ? 2 : 1;
    std::vector<float> dry = data_;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < data_.size(); ++i) {
            // Reading the slot before overwriting it makes the delay exactly d samples. Feedback
            // must stay below 1 for the repeats to die out.
            float echoed = line[pos];
            line[pos] = tone2.Process(tone.Process(dry[i] + echoed * feedback));
            if (++pos == d) pos = 0;
            if (pass + 1 == passes) data_[i] = dry[i] + echoed * wet;
        }
    }
}

void Clip::HighPass(float hz) {
    Biquad hp;
    hp.SetHighpass(hz, 0.707f, static_cast<float>(rate_));
    const std::size_t passes = loop_ ? 2 : 1;
    std::vector<float> dry = data_;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < data_.size(); ++i) {
            float y = hp.Process(dry[i]);
            if (pass + 1 == passes) data_[i] = y;
        }
    }
}

void Clip::Fade(float seconds, float outSeconds) {
    const auto n = data_.size();
    auto in = std::min(n, static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
    auto out = std::min(n, static_cast<std::size_t>(outSeconds * static_cast<float>(rate_)));
    for (std::size_t i = 0; i < in; ++i) data_[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counted from the end, so the very last sample becomes zero. A zero-length fade skips its
    // loop and never divides by zero.
    for (std::size_t i = 0; i < out; ++i) data_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Clip::Saturate(float drive) {
    // Maps full scale back to full scale and lifts quieter samples: with drive 2, 0.5 becomes
    // about 0.79. Drive must not be zero.
    float norm = 1.0f / std::tanh(drive);
    for (float& s : data_) s = std::tanh(s * drive) * norm;
}

void Clip::Normalise(float peak) {
    float p = Peak();
    if (p <= 1e-9f) return;
    float g = peak / p;
    for (float& s : data_) s *= g;
}

float Clip::Peak() const {
    float p = 0.0f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

float Clip::Rms() const {
    if (data_.empty()) return 0.0f;
    // Summed in double so that small squares are not lost in a long clip.
    double sum = 0.0;
    for (float s : data_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

}  // namespace qm::soundgen
