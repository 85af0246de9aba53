#pragma once
#include <soundgen/Clip.h>
#include <soundgen/Rng.h>

namespace qm::soundgen {

/// Building blocks for effects; each adds one event into a clip at `at` seconds.
class Fx {
public:
    /// Soft UI blip: sine with a small downward pitch flick and light FM; `dur` seconds.
    static void Blip(Clip& c, float at, float hz, float dur, float gain, float fm = 0.45f);
    /// Tiny bright transient used at the front of clicks.
    static void Tick(Clip& c, float at, float gain, float hz, Rng& rng);
    /// Metal-on-metal clack: noise burst plus inharmonic ringing modes around `hz`.
    static void Clack(Clip& c, float at, float gain, float hz, float ring, Rng& rng);
    /// Band-passed noise whose centre moves from `fromHz` to `toHz` over `dur` seconds.
    static void Swoosh(Clip& c, float at, float dur, float fromHz, float toHz, float gain, float q, Rng& rng);
    /// Sine sweep (exponential) from `fromHz` to `toHz` with a smooth bell envelope.
    static void Sweep(Clip& c, float at, float dur, float fromHz, float toHz, float gain);
};

}  // namespace qm::soundgen
