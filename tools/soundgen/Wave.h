#pragma once

namespace qm::soundgen {

/// Basic waveforms as functions of phase in cycles (any real value; only the fraction counts).
class Wave {
public:
    /// Sine from a shared table with linear interpolation (fast, identical on every run).
    static float Sine(double phase);
    /// Triangle in [-1, 1].
    static float Triangle(double phase);
    /// Sawtooth in [-1, 1] smoothed at its edge (PolyBLEP); `dt` is the phase step per sample.
    static float Saw(double phase, double dt);
    /// Frequency in Hz of MIDI note `midi` (69 = A4 = 440 Hz).
    static float MidiHz(float midi);
};

}  // namespace qm::soundgen
