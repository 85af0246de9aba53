/*
 * Builds smooth noise from a seeded lattice hash: Value blends the Hash01 results of a cell's four
 * corners, and Fbm and Ridge add up octaves of Value, each with half the amplitude and twice the
 * frequency of the last.
 */
#include "game/models/ModelNoise.h"

#include <cmath>

namespace qm {

float ModelNoise::Hash01(int32_t x, int32_t z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(z) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeping 24 bits lets a float hold the number exactly, so the largest result is
    // 16777215/16777216, below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float ModelNoise::Value(float x, float z, uint32_t seed) {
    // Floor, unlike a cast, rounds down below zero: x = -0.25 gives cell -1 and fraction 0.75.
    float fx = std::floor(x), fz = std::floor(z);
    int32_t ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    float a = Hash01(ix, iz, seed), b = Hash01(ix + 1, iz, seed);
    float c = Hash01(ix, iz + 1, seed), d = Hash01(ix + 1, iz + 1, seed);
    float v = (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
    return v * 2.0f - 1.0f;
}

float ModelNoise::Fbm(float x, float z, float scale, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f, f = 1.0f / scale;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Value(x * f, z * f, seed + static_cast<uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5f;
        f *= 2.0f;
    }
    return norm > 0.0f ? sum / norm : 0.0f;
}

float ModelNoise::Ridge(float x, float z, float scale, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f, f = 1.0f / scale;
    for (int i = 0; i < octaves; ++i) {
        // Noise 0 gives the crest value 1; noise 0.5 gives 0.25 after squaring.
        float v = 1.0f - std::fabs(Value(x * f, z * f, seed + static_cast<uint32_t>(i) * 131u));
        sum += amp * v * v;
        norm += amp;
        amp *= 0.5f;
        f *= 2.0f;
    }
    return norm > 0.0f ? sum / norm : 0.0f;
}

}  // namespace qm
