#pragma once
// Deterministic lattice value noise for terrain and colour variation: a pure function of its
// inputs and seed, with no state.

#include <cstdint>

namespace qm {

class ModelNoise {
public:
    /// Value noise in [-1, 1] at (x, z), smooth between integer lattice points.
    static float Value(float x, float z, uint32_t seed);
    /// Fractal sum of `octaves` value-noise layers, roughly in [-1, 1]; `scale` is the first layer's wavelength in metres.
    static float Fbm(float x, float z, float scale, int octaves, uint32_t seed);
    /// Ridged noise in [0, 1]: sharp crests where the value noise crosses zero.
    static float Ridge(float x, float z, float scale, int octaves, uint32_t seed);
    /// A hash of two lattice coordinates and a seed mapped to [0, 1).
    static float Hash01(int32_t x, int32_t z, uint32_t seed);
};

}  // namespace qm
