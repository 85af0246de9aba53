/*
 * Generates random numbers from four shared 64-bit words. InitState fills them from one seed and
 * Next advances them; the floats, ranges and points all draw on Next, so an extra call anywhere
 * shifts what later calls return. No lock guards the words, so calls from several threads need
 * their own ordering.
 */
#include "Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace qm {
namespace {
// xoshiro256** seeded by splitmix64: fast, good and the same on every platform.
std::uint64_t g_state[4];
bool g_seeded = false;

// Advances x through the reference, so four calls in a row turn one seed into four different
// words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::InitState(std::uint64_t seed) {
    for (auto& s : g_state) s = SplitMix(seed);
    g_seeded = true;
}

std::uint64_t Random::Next() {
    // An unseeded run starts from this fixed seed, so it repeats too.
    if (!g_seeded) InitState(0x51u);
    const std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const std::uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

float Random::value() {
    // 24 bits give every float in [0, 1] on an even grid, both ends included.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because a span from -2000000000 to 2000000000 overflows int. For Range(-2, 3)
    // the span is 5 and the remainder 0 to 4, giving -2 to 2.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = glm::length(p);
        // Close to the centre the length is too small to divide by, so another point is drawn.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace qm
