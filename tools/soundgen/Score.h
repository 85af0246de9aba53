#pragma once
#include <vector>
#include <soundgen/Clip.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

/// One note of a part: start and length in beats, MIDI pitch, velocity 0..1.
struct Note {
    float beat;
    float len;
    float midi;
    float vel;
};

/// Tempo and length of a looping piece; places notes on looping buses.
class Score {
public:
    /// `bpm` beats per minute; the loop is `beats` long.
    Score(float bpm, int beats) : beatSec_(60.0f / bpm), beats_(beats) {}
    /// Seconds per beat.
    float Beat() const { return beatSec_; }
    /// Loop length in seconds.
    float Seconds() const { return beatSec_ * static_cast<float>(beats_); }
    /// A silent looping bus as long as the piece.
    Clip Bus() const { return Clip(Seconds(), kRate, true); }
    /// Renders every note with `voice(hz, seconds, note)` into `bus`.
    template <class Voice>
    void Play(Clip& bus, const std::vector<Note>& notes, Voice voice) const {
        for (const Note& n : notes) {
            bus.Mix(voice(Wave::MidiHz(n.midi), n.len * beatSec_, n), n.beat * beatSec_, n.vel);
        }
    }

private:
    float beatSec_;
    int beats_;
};

}  // namespace qm::soundgen
