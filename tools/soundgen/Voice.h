#pragma once
#include <array>
#include <vector>
#include <soundgen/Clip.h>
#include <soundgen/Rng.h>

namespace qm::soundgen {

/// Shape of one animal vocalisation: a buzzing source filtered by three formants.
struct VoiceShape {
    float dur = 1.0f;                               ///< seconds
    std::vector<std::array<float, 2>> pitch;        ///< (0..1 of dur, Hz) points, interpolated
    std::array<float, 3> formants{700, 1200, 2600}; ///< resonances, Hz
    float q = 5.0f;                                 ///< formant sharpness
    float rough = 0.0f;                             ///< 0..1 growl: subharmonic and amplitude flutter
    float breath = 0.1f;                            ///< 0..1 aspiration noise
    float vibrato = 0.0f;                           ///< pitch wobble, fraction of pitch
    float vibHz = 5.0f;                             ///< wobble rate
    float attack = 0.03f;                           ///< seconds
    float release = 0.15f;                          ///< seconds
    float brightHz = 5000.0f;                       ///< highest source partial
};

/// Renders vocal shapes and breath noises for the animals.
class Voice {
public:
    /// Adds the vocalisation to `c` at `at` seconds.
    static void Render(Clip& c, float at, const VoiceShape& v, float gain, Rng& rng);
    /// Adds a nasal snort or huff: low-passed noise burst of `dur` seconds at `hz`.
    static void Snort(Clip& c, float at, float dur, float hz, float gain, Rng& rng);
};

}  // namespace qm::soundgen
