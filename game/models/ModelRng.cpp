/*
 * Turns a 64-bit counter into mixed bits, from which the float and integer draws are cut.
 */
#include "game/models/ModelRng.h"

namespace qm {

uint64_t ModelRng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ModelRng::Float01() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

float ModelRng::Range(float lo, float hi) { return lo + (hi - lo) * Float01(); }

int ModelRng::RangeInt(int lo, int hi) {
    // An empty or single-value range returns early without a draw, so the sequence does not
    // advance.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hi - lo) + 1u;
    return lo + static_cast<int>(Next() % span);
}

}  // namespace qm
