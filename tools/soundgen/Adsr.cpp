/*
 * Evaluates envelopes as pure functions of time with no stored progress, so levels can be asked
 * for in any order.
 */
#include <soundgen/Adsr.h>

#include <algorithm>
#include <cmath>

namespace qm::soundgen {

// The floors keep the later divisions finite when a time of zero is given.
Adsr::Adsr(float attack, float decay, float sustain, float release)
    : attack_(std::max(attack, 1e-4f)), decay_(std::max(decay, 1e-4f)), sustain_(sustain),
      release_(std::max(release, 1e-4f)) {}

float Adsr::HeldLevel(float t) const {
    if (t < attack_) {
        float x = t / attack_;
        return x * x * (3.0f - 2.0f * x);
    }
    float d = t - attack_;
    return sustain_ + (1.0f - sustain_) * std::exp(-4.0f * d / decay_);
}

float Adsr::At(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return HeldLevel(t);
    float r = (t - gate) / release_;
    if (r >= 1.0f) return 0.0f;
    // Exponential fall that reaches exactly zero at the end of the release.
    float k = (std::exp(-5.0f * r) - std::exp(-5.0f)) / (1.0f - std::exp(-5.0f));
    // Release scales the level reached at the gate, so a note let go mid-attack falls without a
    // jump: attack 0.1 and gate 0.05 start it from 0.5.
    return HeldLevel(gate) * k;
}

float Perc(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

}  // namespace qm::soundgen
