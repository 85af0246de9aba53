#pragma once
#include <cstdint>

namespace qm::soundgen {

/// Small seeded generator (xorshift64*): the same seed gives the same sounds on every machine.
class Rng {
public:
    /// Starts the sequence from `seed` (0 is replaced by a fixed non-zero value).
    explicit Rng(std::uint64_t seed);
    /// Next raw 64-bit value.
    std::uint64_t Next();
    /// Uniform value in [0, 1).
    float Uniform();
    /// Uniform value in [lo, hi).
    float Range(float lo, float hi);
    /// White noise sample in [-1, 1).
    float Noise();

private:
    std::uint64_t state_;
};

}  // namespace qm::soundgen
