#pragma once
// The one source of game randomness. Seed it and a run replays exactly.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qm {

class Random {
public:
    /// Restarts the sequence from a seed.
    static void InitState(std::uint64_t seed);
    /// A float in [0, 1].
    static float value();
    /// A float in [min, max] (order of the bounds does not matter).
    static float Range(float min, float max);
    /// An int in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// A point inside the unit circle.
    static glm::vec2 insideUnitCircle();
    /// A point inside the unit sphere.
    static glm::vec3 insideUnitSphere();
    /// A point on the unit sphere.
    static glm::vec3 onUnitSphere();
    /// 64 raw bits.
    static std::uint64_t Next();
};

} // namespace qm
