/*
 * Builds the music loops as audio clips. A piece starts with a Score, which fixes tempo and
 * length, and an Rng with its own constant seed, then turns chord tables and written tunes into
 * notes, renders the parts onto separate buses and passes those buses to Master for the mixdown.
 * The helpers work in beats; Score::Play and Drum convert to seconds. One Rng is shared by
 * reference between the parts of a piece, so adding, removing or reordering a call that draws from
 * it changes the noise in later parts. Where chords are used, their number times four must equal
 * the beats given to Score.
 */
#include <soundgen/Music.h>

#include <cmath>
#include <soundgen/Biquad.h>
#include <soundgen/Fx.h>
#include <soundgen/Instruments.h>
#include <soundgen/Rng.h>
#include <soundgen/Score.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);
using Chords = std::vector<std::vector<int>>;  // MIDI notes of each chord, low to high

// Sustained chord per bar.
std::vector<Note> Held(const Chords& chords, float beatsPer, float vel) {
    // Chord b starts at beat b * beatsPer and lasts the whole bar, so neighbours meet without a
    // gap: with four beats per bar the third chord spans beats 8 to 12. `vel` applies to each
    // tone, so chords with more tones sum louder.
    std::vector<Note> out;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        for (int m : chords[b]) out.push_back({b * beatsPer, beatsPer, static_cast<float>(m), vel});
    }
    return out;
}

// Broken chord: `pattern` indexes chord tones (>= size wraps up an octave), one per `step` beats.
std::vector<Note> Arp(const Chords& chords, float beatsPer, const std::vector<int>& pattern, float step,
                      float len, float vel, int transpose) {
    std::vector<Note> out;
    // Adding 0.5 before the cast rounds to the nearest count, so a quotient that lands just under
    // a whole number does not lose the last note of the bar. 4 / 0.5 gives 8 notes.
    const int perBar = static_cast<int>(beatsPer / step + 0.5f);
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const auto& c = chords[b];
        const int size = static_cast<int>(c.size());
        for (int i = 0; i < perBar; ++i) {
            // The pattern restarts at each bar and repeats if it is shorter than the bar. Pattern
            // and chords must not be empty, because both sizes are used as divisors.
            int p = pattern[static_cast<std::size_t>(i) % pattern.size()];
            // With chord {50, 53, 57}, transpose 12 and pattern entry 4, p % 3 picks 53 and p / 3
            // adds one octave, giving 53 + 12 + 12 = 77. Entries must not be negative.
            int m = c[static_cast<std::size_t>(p % size)] + 12 * (p / size) + transpose;
            // The accent counts notes, not beats: at a step of 0.5 it falls on beats 0 and 2 of
            // the bar, at a step of 1 on the first beat alone.
            float accent = (i % 4 == 0) ? 1.0f : 0.75f;
            out.push_back({b * beatsPer + i * step, len, static_cast<float>(m), vel * accent});
        }
    }
    return out;
}

// Roots of each chord on the given beats of every bar.
std::vector<Note> Roots(const Chords& chords, float beatsPer, const std::vector<float>& beats, float len,
                        float vel, int transpose) {
    std::vector<Note> out;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        // Takes the first tone of the chord, which is the lowest, so an inversion such as {55, 60,
        // 64} yields 55 and not its harmonic root. Chords must not be empty here.
        for (float at : beats) out.push_back({b * beatsPer + at, len, static_cast<float>(chords[b][0] + transpose), vel});
    }
    return out;
}

// The same hit pattern (beats within a bar) in every bar.
std::vector<float> Hits(int bars, float beatsPer, const std::vector<float>& pattern) {
    std::vector<float> out;
    for (int b = 0; b < bars; ++b) {
        // Results are absolute beats: entry 1.5 in the third bar becomes 2 * 4 + 1.5 = 9.5. `bars`
        // has to be kept in step with the length of the Score by hand.
        for (float p : pattern) out.push_back(static_cast<float>(b) * beatsPer + p);
    }
    return out;
}

// `sound` is rendered once by the caller and mixed at each beat, so the hits are identical and a
// noisy drum draws from the Rng once, however many hits follow.
void Drum(Clip& bus, const Score& s, const std::vector<float>& beats, const std::vector<float>& sound, float vel) {
    for (float b : beats) bus.Mix(sound, b * s.Beat(), vel);
}

// Room, low cut, and a level that leaves headroom for the effects played over the music.
Clip Master(const Score& s, const std::vector<std::pair<const Clip*, float>>& buses, float room, float wet) {
    // The buses are borrowed pointers and must stay alive during the call. Since the sum is
    // normalised afterwards, the gains matter relative to one another: doubling them together does
    // not make the piece louder.
    Clip master = s.Bus();
    for (const auto& [bus, gain] : buses) master.Mix(*bus, 0.0f, gain);
    master.AddReverb(room, 0.5f, wet, 0.02f);
    master.HighPass(30.0f);
    // Saturation depends on the level going in, so the sum is first brought to a fixed level;
    // otherwise the number of buses would change the colour. The second Normalise must come last,
    // because Saturate alters the level again.
    master.Normalise(0.95f);
    master.Saturate(1.2f);  // gentle glue; stays well inside full scale
    master.Normalise(0.7f);
    return master;
}

// A songbird: a few quick falling chirps.
void Bird(Clip& bus, float at, float base, Rng& rng) {
    // Uniform stays below 1, so the cast gives 0, 1 or 2 and a bird sings two to four chirps.
    int chirps = 2 + static_cast<int>(rng.Uniform() * 3.0f);
    for (int i = 0; i < chirps; ++i) {
        float f = base * rng.Range(0.9f, 1.15f);
        // Chirps start 0.09 s apart and last 0.07 s, which leaves a short gap between them. With f
        // at 3000 Hz the pitch falls from 3900 to 2400 Hz.
        Fx::Sweep(bus, at + 0.09f * static_cast<float>(i), 0.07f, f * 1.3f, f * 0.8f, 0.3f);
    }
}
}  // namespace

Clip Music::Menu() {
    // 48 beats at 90 per minute last 32 s, matching the twelve four-beat chords below.
    Score s(90.0f, 48);
    Rng rng(601);
    const Chords ch = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62},  // Am F C G
                       {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59},  // Am F Dm E
                       {53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {52, 56, 59}}; // F G Am E
    Clip pad = s.Bus();
    s.Play(pad, Held(ch, 4, 0.22f), [&](float hz, float d, const Note&) { return Instruments::Pad(hz, d, 0.8f, 1.5f, 1400.0f, rng); });
    Clip keys = s.Bus();
    // Over the opening {57, 60, 64} the pattern climbs and returns as 57, 60, 64, 69, 72, 69, 64,
    // 60. Notes last 0.45 of their 0.5 beat step, so they are held slightly short.
    s.Play(keys, Arp(ch, 4, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5f, 0.45f, 0.22f, 0),
           [](float hz, float d, const Note&) { return Instruments::EPiano(hz, d); });
    Clip bass = s.Bus();
    s.Play(bass, Roots(ch, 4, {0.0f, 2.5f}, 1.4f, 0.45f, -12), [](float hz, float d, const Note&) { return Instruments::Bass(hz, d); });
    const std::vector<Note> tune = {
        {0, 1.5f, 76, 1}, {1.5f, 0.5f, 74, 1}, {2, 1, 72, 1}, {3, 1, 76, 1},
        {4, 2, 81, 1}, {6, 1, 79, 1}, {7, 1, 77, 1},
        {8, 1.5f, 76, 1}, {9.5f, 0.5f, 79, 1}, {10, 1, 76, 1}, {11, 1, 72, 1},
        {12, 3, 74, 1},
        {16, 1.5f, 76, 1}, {17.5f, 0.5f, 74, 1}, {18, 1, 72, 1}, {19, 1, 69, 1},
        {20, 1, 72, 1}, {21, 1, 77, 1}, {22, 2, 81, 1},
        {24, 1.5f, 79, 1}, {25.5f, 0.5f, 77, 1}, {26, 1, 76, 1}, {27, 1, 74, 1},
        {28, 2, 76, 1}, {30, 1, 71, 1}, {31, 1, 68, 1},
        {32, 1, 69, 1}, {33, 1, 72, 1}, {34, 2, 77, 1},
        {36, 1, 74, 1}, {37, 1, 79, 1}, {38, 2, 77, 1},
        {40, 3, 76, 1},
        {46, 1, 71, 1}, {47, 1, 68, 1}};
    Clip bell = s.Bus();
    // Tune notes carry velocity 1, so the loudness of the melody is set by its bus gain in the
    // Master call.
    s.Play(bell, tune, [](float hz, float d, const Note&) { return Instruments::Bell(hz, d, 2.0f, 1.1f, 0.7f); });
    return Master(s, {{&pad, 0.8f}, {&keys, 0.55f}, {&bass, 0.7f}, {&bell, 0.32f}}, 0.85f, 0.45f);
}

Clip Music::Ground0Forest() {
    Score s(96.0f, 64);
    Rng rng(602);
    const Chords phrase = {{50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {48, 52, 55},   // Dm C Bb C
                           {50, 53, 57}, {53, 57, 60}, {48, 52, 55}, {45, 49, 52}};  // Dm F C A
    // Copying `phrase` first and appending from it keeps source and destination apart; inserting a
    // vector's own range into itself is not allowed, as growth can invalidate the iterators.
    Chords ch = phrase;
    ch.insert(ch.end(), phrase.begin(), phrase.end());  // 16 bars: the phrase twice
    Clip guitar = s.Bus();
    // Notes last 0.6 beats but start 0.5 apart, so neighbouring plucks overlap and ring together.
    // Over {50, 53, 57} the bar runs 62, 69, 77, 69, 74, 69, 77, 81.
    s.Play(guitar, Arp(ch, 4, {0, 2, 4, 2, 3, 2, 4, 5}, 0.5f, 0.6f, 0.4f, 12),
           [&](float hz, float d, const Note&) { return Instruments::Pluck(hz, d, 0.45f, rng); });
    Clip pad = s.Bus();
    s.Play(pad, Held(ch, 4, 0.16f), [&](float hz, float d, const Note&) { return Instruments::Pad(hz, d, 1.0f, 1.5f, 900.0f, rng); });
    Clip bass = s.Bus();
    s.Play(bass, Roots(ch, 4, {0.0f, 1.5f, 3.0f}, 1.4f, 0.45f, -12), [](float hz, float d, const Note&) { return Instruments::Bass(hz, d); });
    // Flute: a phrase over the first half, an answer over the second.
    const std::vector<Note> tune = {
        {0, 1, 74, 1}, {1, 0.5f, 76, 1}, {1.5f, 0.5f, 77, 1}, {2, 2, 81, 1},
        {4, 1.5f, 79, 1}, {5.5f, 0.5f, 76, 1}, {6, 2, 72, 1},
        {8, 1, 74, 1}, {9, 1, 77, 1}, {10, 1.5f, 76, 1}, {11.5f, 0.5f, 74, 1},
        {12, 3.5f, 72, 1},
        {16, 1, 77, 1}, {17, 1, 81, 1}, {18, 2, 84, 1},
        {20, 1, 81, 1}, {21, 1, 77, 1}, {22, 2, 81, 1},
        {24, 1.5f, 79, 1}, {25.5f, 0.5f, 77, 1}, {26, 1, 76, 1}, {27, 1, 72, 1},
        {28, 4, 73, 1},
        {34, 1, 81, 1}, {35, 1, 79, 1}, {36, 2, 77, 1}, {38, 2, 74, 1},
        {42, 1, 72, 1}, {43, 1, 74, 1}, {44, 3, 76, 1},
        {48, 1.5f, 77, 1}, {49.5f, 0.5f, 76, 1}, {50, 2, 74, 1},
        {52, 1, 72, 1}, {53, 1, 74, 1}, {54, 2, 69, 1},
        {56, 2, 74, 1}, {58, 2, 72, 1},
        {60, 3.5f, 73, 1}};
    Clip flute = s.Bus();
    // The tune ends on 73, held from beat 60 to 63.5, a semitone below the 74 that opens the loop
    // again.
    s.Play(flute, tune, [&](float hz, float d, const Note&) { return Instruments::Flute(hz, d, rng); });
    Clip perc = s.Bus();
    Drum(perc, s, Hits(16, 4, {0.5f, 1.5f, 2.5f, 3.5f}), Instruments::Shaker(0.12f, rng), 0.18f);
    Drum(perc, s, Hits(16, 4, {0.0f, 2.5f}), Instruments::HandDrum(110.0f, rng), 0.35f);
    Drum(perc, s, Hits(16, 4, {1.0f, 3.0f}), Instruments::HandDrum(220.0f, rng), 0.18f);
    Clip birds = s.Bus();
    // These times are seconds, not beats, and must stay inside the 40 s loop. Each bird draws its
    // own base pitch before its chirps are drawn.
    for (float at : {3.0f, 9.5f, 17.0f, 26.0f, 33.5f}) Bird(birds, at, rng.Range(2800.0f, 4200.0f), rng);
    return Master(s, {{&guitar, 0.75f}, {&pad, 0.7f}, {&bass, 0.6f}, {&flute, 0.35f}, {&perc, 0.6f}, {&birds, 0.12f}}, 0.7f, 0.35f);
}

Clip Music::Ground1Snow() {
    Score s(72.0f, 40);
    Rng rng(603);
    const Chords ch = {{52, 55, 59, 62}, {48, 52, 55, 59}, {55, 59, 62, 66}, {50, 54, 57, 62}, {52, 55, 59, 62},
                       {48, 52, 55, 59}, {45, 48, 52, 55}, {47, 50, 54, 57}, {48, 52, 55, 59}, {47, 51, 54, 57}};
    // Em7 Cmaj7 Gmaj7 D Em7 Cmaj7 Am7 Bm7 Cmaj7 B7
    Clip pad = s.Bus();
    s.Play(pad, Held(ch, 4, 0.16f), [&](float hz, float d, const Note&) { return Instruments::Pad(hz, d, 1.6f, 2.0f, 2200.0f, rng); });
    Clip bells = s.Bus();
    // Chords have four tones here, so entry 4 is the first to wrap: on {52, 55, 59, 62} it gives
    // 52 + 12 + 12 = 76. In the D bar the root is doubled, so entries 4 and 3 both sound as 74.
    s.Play(bells, Arp(ch, 4, {0, 2, 3, 1, 4, 3, 2, 1}, 0.5f, 0.5f, 0.25f, 12),
           [](float hz, float d, const Note&) { return Instruments::Bell(hz, d, 3.5f, 0.8f, 0.9f); });
    Clip drone = s.Bus();
    s.Play(drone, Roots(ch, 4, {0.0f}, 4.0f, 0.5f, -12), [](float hz, float d, const Note&) { return Instruments::Bass(hz, d); });
    const std::vector<Note> tune = {
        {0, 3, 71, 1}, {3, 1, 74, 1}, {4, 2, 76, 1}, {6, 2, 71, 1},
        {8, 2, 74, 1}, {10, 1, 78, 1}, {11, 1, 76, 1}, {12, 4, 74, 1},
        {16, 3, 79, 1}, {19, 1, 78, 1}, {20, 2, 76, 1}, {22, 2, 72, 1},
        {24, 2, 72, 1}, {26, 2, 76, 1}, {28, 3, 74, 1}, {31, 1, 78, 1},
        {32, 3, 76, 1}, {35, 1, 72, 1}, {36, 4, 75, 1}};
    Clip lead = s.Bus();
    s.Play(lead, tune, [](float hz, float d, const Note&) { return Instruments::Bell(hz, d, 1.0f, 1.6f, 1.2f); });
    Clip horn = s.Bus();
    s.Play(horn, {{16, 7, 52, 1}, {32, 7, 47, 1}}, [](float hz, float d, const Note&) { return Instruments::Horn(hz, d); });
    // Mountain wind: noise through a slowly wandering band-pass; the wander repeats with the loop.
    Clip wind = s.Bus();
    Biquad bp;
    const std::size_t n = wind.Frames();
    for (std::size_t i = 0; i < n; ++i) {
        // x runs from 0 up to, but not including, 1 over the loop. The sines complete whole
        // numbers of cycles in that span, so the end of the sweep joins its start.
        double x = static_cast<double>(i) / static_cast<double>(n);
        // The product of the sines lies in -1..1, which puts sweep in 0..1, the centre frequency
        // in 400..1800 Hz and the gain in 0.3..1. At x = 0 sweep is 0.5, giving 1100 Hz and 0.65.
        float sweep = 0.5f + 0.5f * Wave::Sine(x * 3.0) * Wave::Sine(x * 2.0 + 0.25);
        // The filter is retuned once per 32 frames to save work. Frame 0 is included, so it is set
        // up before its first sample.
        if ((i & 31) == 0) bp.SetBandpass(400.0f + 1400.0f * sweep, 3.0f, kR);
        wind.Data()[i] = bp.Process(rng.Noise()) * (0.3f + 0.7f * sweep);
    }
    return Master(s, {{&pad, 0.7f}, {&bells, 0.25f}, {&drone, 0.5f}, {&lead, 0.3f}, {&horn, 0.25f}, {&wind, 0.12f}}, 0.92f, 0.55f);
}

Clip Music::Ground2Savanna() {
    Score s(104.0f, 64);
    Rng rng(604);
    const Chords four = {{57, 61, 64}, {50, 54, 57}, {57, 61, 64}, {52, 56, 59}};   // A D A E
    const Chords turn = {{54, 57, 61}, {50, 54, 57}, {57, 61, 64}, {52, 56, 59}};   // F#m D A E
    // The form is four, turn, four, turn: 16 bars, or the 64 beats of the Score.
    Chords ch = four;
    ch.insert(ch.end(), turn.begin(), turn.end());
    ch.insert(ch.end(), four.begin(), four.end());
    ch.insert(ch.end(), turn.begin(), turn.end());
    Clip marimba = s.Bus();
    s.Play(marimba, Arp(ch, 4, {0, 1, 2, 1, 3, 2, 1, 2}, 0.5f, 0.3f, 0.45f, 12),
           [](float hz, float d, const Note&) { return Instruments::Marimba(hz, d); });
    Clip pad = s.Bus();
    s.Play(pad, Held(ch, 4, 0.12f), [&](float hz, float d, const Note&) { return Instruments::Pad(hz, d, 0.6f, 1.0f, 1100.0f, rng); });
    Clip bass = s.Bus();
    // The last hit starts at 3.5 and lasts 0.5, so it stops exactly where the next bar's first
    // note begins.
    s.Play(bass, Roots(ch, 4, {0.0f, 0.75f, 2.0f, 3.5f}, 0.5f, 0.45f, -12),
           [](float hz, float d, const Note&) { return Instruments::Bass(hz, d); });
    Clip drums = s.Bus();
    Drum(drums, s, Hits(16, 4, {0.0f, 1.5f, 2.0f}), Instruments::HandDrum(95.0f, rng), 0.55f);
    // The high drum's beats avoid those of the low drum above, so the two interlock and never
    // strike together.
    Drum(drums, s, Hits(16, 4, {0.75f, 2.75f, 3.25f}), Instruments::HandDrum(260.0f, rng), 0.3f);
    Drum(drums, s, Hits(16, 4, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.25f, 3.5f, 3.75f}),
         Instruments::Shaker(0.07f, rng), 0.1f);
    // Pentatonic flute over the second and fourth phrases.
    const std::vector<Note> tune = {
        {16, 1, 76, 1}, {17, 0.5f, 78, 1}, {17.5f, 0.5f, 76, 1}, {18, 2, 73, 1},
        {20, 1, 71, 1}, {21, 1, 73, 1}, {22, 2, 69, 1},
        {24, 1.5f, 76, 1}, {25.5f, 0.5f, 78, 1}, {26, 2, 81, 1},
        {28, 1, 78, 1}, {29, 1, 76, 1}, {30, 2, 71, 1},
        {48, 1, 81, 1}, {49, 1, 78, 1}, {50, 2, 76, 1},
        {52, 1, 73, 1}, {53, 1, 76, 1}, {54, 2, 78, 1},
        {56, 1.5f, 76, 1}, {57.5f, 0.5f, 73, 1}, {58, 2, 71, 1},
        {60, 3, 69, 1}};
    Clip flute = s.Bus();
    s.Play(flute, tune, [&](float hz, float d, const Note&) { return Instruments::Flute(hz, d, rng); });
    return Master(s, {{&marimba, 0.55f}, {&pad, 0.6f}, {&bass, 0.45f}, {&drums, 0.55f}, {&flute, 0.35f}}, 0.6f, 0.3f);
}

Clip Music::Ground3Prehistoric() {
    Score s(80.0f, 48);
    Rng rng(605);
    const Chords ch = {{50, 53, 57}, {51, 55, 58}, {50, 53, 57}, {48, 52, 55},    // Dm Eb Dm C
                       {50, 53, 57}, {51, 55, 58}, {46, 50, 53}, {48, 52, 55},    // Dm Eb Bb C
                       {46, 50, 53}, {48, 52, 55}, {51, 55, 58}, {50, 53, 57}};   // Bb C Eb Dm
    Clip drone = s.Bus();
    // Transposing by -24 puts the opening root 50 at 26, with one four-beat note per bar.
    s.Play(drone, Roots(ch, 4, {0.0f}, 4.0f, 0.35f, -24), [](float hz, float d, const Note&) { return Instruments::Horn(hz, d); });
    Clip pad = s.Bus();
    s.Play(pad, Held(ch, 4, 0.15f), [&](float hz, float d, const Note&) { return Instruments::Pad(hz, d, 1.0f, 1.5f, 800.0f, rng); });
    Clip harp = s.Bus();
    // A step of one beat gives four notes per bar, so the accent falls on the downbeat alone.
    s.Play(harp, Arp(ch, 4, {0, 1, 2, 1}, 1.0f, 0.9f, 0.35f, 0),
           [&](float hz, float d, const Note&) { return Instruments::Pluck(hz, d, 0.25f, rng); });
    Clip drums = s.Bus();
    Drum(drums, s, Hits(12, 4, {0.0f, 1.5f, 2.0f}), Instruments::Taiko(58.0f, rng), 0.7f);
    Drum(drums, s, Hits(12, 4, {3.0f, 3.5f}), Instruments::Taiko(90.0f, rng), 0.35f);
    Drum(drums, s, Hits(12, 4, {1.0f, 3.0f}), Instruments::Shaker(0.2f, rng), 0.12f);
    const std::vector<Note> tune = {
        {16, 2, 62, 1}, {18, 1, 63, 1}, {19, 1, 65, 1}, {20, 3, 62, 1},
        {24, 1.5f, 69, 1}, {25.5f, 0.5f, 67, 1}, {26, 2, 65, 1}, {28, 3, 60, 1},
        {32, 2, 65, 1}, {34, 2, 67, 1}, {36, 1, 63, 1}, {37, 1, 62, 1}, {38, 2, 63, 1},
        {40, 1.5f, 62, 1}, {41.5f, 0.5f, 60, 1}, {42, 4, 62, 1}};
    Clip horn = s.Bus();
    s.Play(horn, tune, [](float hz, float d, const Note&) { return Instruments::Horn(hz, d); });
    Clip flute = s.Bus();
    // The flute plays in beats 4 to 8 and 12 to 16 and is done when the horn tune enters at beat
    // 16.
    s.Play(flute, {{4, 1, 74, 1}, {5, 1, 75, 1}, {6, 2, 74, 1}, {12, 1, 72, 1}, {13, 3, 74, 1}},
           [&](float hz, float d, const Note&) { return Instruments::Flute(hz, d, rng); });
    return Master(s, {{&drone, 0.4f}, {&pad, 0.6f}, {&harp, 0.45f}, {&drums, 0.7f}, {&horn, 0.4f}, {&flute, 0.25f}}, 0.85f, 0.45f);
}

Clip Music::Tension() {
    Score s(120.0f, 16);
    Rng rng(606);
    Clip ostinato = s.Bus();
    std::vector<Note> pulse;
    const float line[] = {36, 36, 48, 36, 36, 46, 36, 43};  // C2 pulse with a restless top
    // 32 half-beat steps fill the 16 beats. In the second half the third note of each group of
    // eight drops from 48 to 47, at i = 18 and 26.
    for (int i = 0; i < 32; ++i) pulse.push_back({i * 0.5f, 0.35f, line[i % 8] - ((i >= 16 && i % 8 == 2) ? 1.0f : 0.0f), 0.5f});
    s.Play(ostinato, pulse, [](float hz, float d, const Note&) { return Instruments::Bass(hz, d); });
    Clip strings = s.Bus();
    // The second chord is the first moved up a semitone, at beat 8, where the ostinato also
    // changes. Each chord stops 0.4 beats before the next begins.
    s.Play(strings, {{0, 7.6f, 60, 0.3f}, {0, 7.6f, 63, 0.25f}, {0, 7.6f, 66, 0.22f},
                     {8, 7.6f, 61, 0.3f}, {8, 7.6f, 64, 0.25f}, {8, 7.6f, 67, 0.22f}},
           [&](float hz, float d, const Note&) { return Instruments::Strings(hz, d, 12.0f, rng); });
    Clip beat = s.Bus();
    const auto heart = Instruments::Kick(0.6f);
    // The pairs are 0.35 beats apart, 0.175 s at this tempo, and recur once a second like a
    // heartbeat.
    Drum(beat, s, Hits(4, 4, {0.0f, 0.35f, 2.0f, 2.35f}), heart, 0.8f);
    Drum(beat, s, Hits(4, 4, {1.0f, 3.0f, 3.5f}), Instruments::Shaker(0.1f, rng), 0.15f);
    Clip rise = s.Bus();
    // Sweep takes seconds, so beats are converted: it starts at 6 s, lasts 1.9 s and ends just
    // before the 8 s loop point.
    Fx::Sweep(rise, 12.0f * s.Beat(), 3.8f * s.Beat(), 600.0f, 1400.0f, 0.15f);
    return Master(s, {{&ostinato, 0.7f}, {&strings, 0.55f}, {&beat, 0.8f}, {&rise, 0.3f}}, 0.6f, 0.3f);
}

}  // namespace qm::soundgen
