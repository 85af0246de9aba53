#pragma once
// A tiny local random source for content building. It is separate from the game's shared
// gameplay source on purpose: building content must not shift gameplay draws, and the same
// seed must give the same content bytes.

#include <cstdint>

namespace qm {

class ModelRng {
public:
    /// A source started from `seed`; equal seeds give equal sequences.
    explicit ModelRng(uint64_t seed) : state_(seed) {}
    /// Next 64 random bits (splitmix64).
    uint64_t Next();
    /// Uniform float in [0, 1).
    float Float01();
    /// Uniform float in [lo, hi).
    float Range(float lo, float hi);
    /// Uniform integer in [lo, hi] (hi >= lo).
    int RangeInt(int lo, int hi);

private:
    uint64_t state_;
};

}  // namespace qm
