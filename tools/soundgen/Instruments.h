#pragma once
#include <vector>
#include <soundgen/Rng.h>

namespace qm::soundgen {

/// Musical voices used by the music tracks. Each renders one note at kRate: `hz` pitch,
/// `dur` held length in seconds; the result includes the release tail.
class Instruments {
public:
    /// Plucked string (Karplus-Strong); `bright` 0..1.
    static std::vector<float> Pluck(float hz, float dur, float bright, Rng& rng);
    /// Two-operator FM bell; `ratio` modulator/carrier, `index` brightness, `decay` seconds.
    static std::vector<float> Bell(float hz, float dur, float ratio, float index, float decay);
    /// Soft electric piano (FM, ratio 1 with a quick tine).
    static std::vector<float> EPiano(float hz, float dur);
    /// Warm pad of detuned saws through a low-pass; `cutoff` in Hz.
    static std::vector<float> Pad(float hz, float dur, float attack, float release, float cutoff, Rng& rng);
    /// Breathy flute with delayed vibrato.
    static std::vector<float> Flute(float hz, float dur, Rng& rng);
    /// Wooden mallet (marimba-like).
    static std::vector<float> Marimba(float hz, float dur);
    /// Round sine bass with a touch of second harmonic.
    static std::vector<float> Bass(float hz, float dur);
    /// Low brass-like horn with a slow swell.
    static std::vector<float> Horn(float hz, float dur);
    /// Soft kick drum.
    static std::vector<float> Kick(float weight);
    /// Shaker / brushed hat: band-passed noise burst.
    static std::vector<float> Shaker(float length, Rng& rng);
    /// Hand drum (djembe-like) tuned to `hz`.
    static std::vector<float> HandDrum(float hz, Rng& rng);
    /// Big low drum (taiko-like) with a long boom.
    static std::vector<float> Taiko(float hz, Rng& rng);
    /// Tremolo string section voice for tension.
    static std::vector<float> Strings(float hz, float dur, float tremoloHz, Rng& rng);
};

}  // namespace qm::soundgen
