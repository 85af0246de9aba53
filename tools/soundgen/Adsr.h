#pragma once

namespace qm::soundgen {

/// Attack-decay-sustain-release envelope evaluated as a function of time.
class Adsr {
public:
    /// Times in seconds, sustain level 0..1. Attack and release curves are exponential-ish.
    Adsr(float attack, float decay, float sustain, float release);
    /// Level 0..1 at `t` seconds after note-on for a note held `gate` seconds.
    float At(float t, float gate) const;
    /// Total audible length of a note held `gate` seconds (gate + release).
    float Length(float gate) const { return gate + release_; }

private:
    float HeldLevel(float t) const;
    float attack_, decay_, sustain_, release_;
};

/// Percussive decay exp(-t / tau) with a short linear attack so there is no click.
float Perc(float t, float attack, float tau);

}  // namespace qm::soundgen
