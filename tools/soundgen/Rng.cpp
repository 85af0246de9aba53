/*
 * Scrambles a 64-bit state and scales it to floats.
 */
#include <soundgen/Rng.h>

namespace qm::soundgen {

Rng::Rng(std::uint64_t seed) : state_(seed ? seed * 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull) {}

std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// The top 24 bits over 2^24 fit a float exactly, so 1 is never reached.
float Rng::Uniform() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

float Rng::Noise() { return Uniform() * 2.0f - 1.0f; }

}  // namespace qm::soundgen
