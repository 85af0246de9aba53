/*
 * Builds short interface clips by mixing ticks, blips, sweeps and filtered noise into a buffer of
 * set length. Each recipe seeds its own Rng with a fixed number, so its samples do not depend on
 * which clips were rendered before it. Within a recipe the calls that take the Rng share one
 * random sequence, so adding or reordering them changes the noise that follows. All recipes but
 * the typing loop end in Finish, which sets the final tone and level.
 */
#include <soundgen/UiSounds.h>

#include <cmath>
#include <soundgen/Adsr.h>
#include <soundgen/Biquad.h>
#include <soundgen/Fx.h>
#include <soundgen/Rng.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);

// Every click shares the same wooden tick and soft blip body so the set feels like one family.
Clip Finish(Clip c, float room, float peak) {
    // A room of 0, as in Slider, skips the reverb. Normalise has to stay last because the reverb,
    // filter and fade all alter the level, and peak is meant as the level of the finished clip.
    if (room > 0.0f) c.AddReverb(0.35f, 0.5f, room);
    c.HighPass(60.0f);
    c.Fade(0.0f, 0.01f);
    c.Normalise(peak);
    return c;
}
}  // namespace

Clip UiSounds::Click0Tap() {
    Clip c(0.12f, kRate);
    Rng rng(101);
    Fx::Tick(c, 0.0f, 0.5f, 3200.0f, rng);
    Fx::Blip(c, 0.0f, 1320.0f, 0.07f, 0.7f, 0.4f);
    return Finish(std::move(c), 0.05f, 0.7f);
}

Clip UiSounds::Click1Confirm() {
    Clip c(0.3f, kRate);
    Rng rng(102);
    Fx::Tick(c, 0.0f, 0.4f, 3000.0f, rng);
    Fx::Blip(c, 0.0f, Wave::MidiHz(84), 0.12f, 0.6f);   // C6
    // Seven semitones up, about 1047 Hz to 1568 Hz, starting 60 ms later so the ear hears a rise.
    Fx::Blip(c, 0.06f, Wave::MidiHz(91), 0.2f, 0.7f);   // G6
    return Finish(std::move(c), 0.1f, 0.75f);
}

Clip UiSounds::Click2Back() {
    Clip c(0.25f, kRate);
    Rng rng(103);
    Fx::Tick(c, 0.0f, 0.4f, 2600.0f, rng);
    Fx::Blip(c, 0.0f, Wave::MidiHz(86), 0.1f, 0.6f);   // D6
    // The reverse of the confirm sound: seven semitones down, about 1175 Hz to 784 Hz.
    Fx::Blip(c, 0.055f, Wave::MidiHz(79), 0.16f, 0.7f); // G5
    return Finish(std::move(c), 0.08f, 0.7f);
}

Clip UiSounds::Click3Card() {
    Clip c(0.25f, kRate);
    Rng rng(104);
    Fx::Swoosh(c, 0.0f, 0.12f, 1500.0f, 5000.0f, 0.5f, 1.2f, rng);  // card flick
    // The tick and the blip share the start time 0.09 s so they land as one hit after the flick;
    // move them together.
    Fx::Tick(c, 0.09f, 0.6f, 2200.0f, rng);
    Fx::Blip(c, 0.09f, Wave::MidiHz(81), 0.14f, 0.6f, 0.8f);        // A5
    return Finish(std::move(c), 0.08f, 0.72f);
}

Clip UiSounds::Click4Upgrade() {
    Clip c(0.6f, kRate);
    Rng rng(105);
    Fx::Tick(c, 0.0f, 0.4f, 3000.0f, rng);
    const int notes[] = {72, 76, 79, 84};  // C major arpeggio up
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.055, 0.11 and 0.165 s, and the 0.5 factor climbs to 0.74 on the last
        // one.
        Fx::Blip(c, 0.055f * static_cast<float>(i), Wave::MidiHz(static_cast<float>(notes[i])), 0.25f, 0.5f + 0.08f * i, 1.0f);
    }
    return Finish(std::move(c), 0.2f, 0.78f);
}

Clip UiSounds::Click5Reward() {
    Clip c(0.9f, kRate);
    Rng rng(106);
    Fx::Tick(c, 0.0f, 0.4f, 3400.0f, rng);
    Fx::Blip(c, 0.0f, Wave::MidiHz(88), 0.35f, 0.5f, 0.9f);   // E6
    Fx::Blip(c, 0.08f, Wave::MidiHz(95), 0.5f, 0.55f, 0.9f);  // B6
    // Sparkle: a few quiet high chimes.
    const int sparkle[] = {100, 103, 107, 105};
    for (int i = 0; i < 4; ++i) {
        Fx::Blip(c, 0.16f + 0.05f * static_cast<float>(i), Wave::MidiHz(static_cast<float>(sparkle[i])), 0.2f, 0.18f, 0.3f);
    }
    return Finish(std::move(c), 0.3f, 0.8f);
}

Clip UiSounds::Scope0Raise() {
    Clip c(0.5f, kRate);
    Rng rng(201);
    Fx::Swoosh(c, 0.0f, 0.3f, 300.0f, 2200.0f, 0.5f, 1.0f, rng);
    // Two clacks 25 ms apart close the movement. Scope1Lower turns this round, with its clack
    // first and its swoosh after.
    Fx::Clack(c, 0.26f, 0.55f, 2100.0f, 0.02f, rng);
    Fx::Clack(c, 0.285f, 0.3f, 1400.0f, 0.015f, rng);
    return Finish(std::move(c), 0.1f, 0.8f);
}

Clip UiSounds::Scope1Lower() {
    Clip c(0.45f, kRate);
    Rng rng(202);
    Fx::Clack(c, 0.0f, 0.35f, 1700.0f, 0.015f, rng);
    Fx::Swoosh(c, 0.02f, 0.3f, 2000.0f, 350.0f, 0.5f, 1.0f, rng);
    return Finish(std::move(c), 0.1f, 0.75f);
}

Clip UiSounds::Scope2ThermalOn() {
    Clip c(0.5f, kRate);
    Rng rng(203);
    Fx::Tick(c, 0.0f, 0.6f, 2500.0f, rng);
    Fx::Sweep(c, 0.01f, 0.3f, 400.0f, 2400.0f, 0.35f);    // power-up whine
    // Same start and length as the sweep above at twice the frequencies, so it stays an octave
    // higher throughout.
    Fx::Sweep(c, 0.01f, 0.3f, 800.0f, 4800.0f, 0.08f);
    // 2400 Hz is where the main sweep ends; change the two together or the tone will no longer
    // settle.
    Fx::Blip(c, 0.26f, 2400.0f, 0.18f, 0.35f, 0.2f);       // settles on a steady tone
    return Finish(std::move(c), 0.12f, 0.7f);
}

Clip UiSounds::Scope3ThermalOff() {
    Clip c(0.45f, kRate);
    Rng rng(204);
    Fx::Tick(c, 0.0f, 0.6f, 2200.0f, rng);
    Fx::Sweep(c, 0.0f, 0.32f, 2200.0f, 250.0f, 0.38f);    // power-down
    Fx::Sweep(c, 0.0f, 0.32f, 4400.0f, 500.0f, 0.07f);
    return Finish(std::move(c), 0.12f, 0.7f);
}

Clip UiSounds::Popup() {
    Clip c(0.35f, kRate);
    Rng rng(301);
    // A rounded "bloop": the pitch rises as the panel grows.
    double ph = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.18f * kR); ++i) {
        float t = static_cast<float>(i) / kR;
        // Starts at 420 Hz, reaches about 862 Hz after 40 ms and levels off towards 1120 Hz.
        float f = 420.0f + 700.0f * (1.0f - std::exp(-t / 0.04f));
        c.Add(i, 0.6f * Perc(t, 0.004f, 0.05f) * (Wave::Sine(ph) + 0.2f * Wave::Sine(ph * 2.0)));
        // The phase is summed step by step because f changes with each sample; computing it as f *
        // t would bend the pitch away from f.
        ph += f / kR;
    }
    Fx::Blip(c, 0.05f, Wave::MidiHz(88), 0.2f, 0.25f, 0.8f);
    Fx::Swoosh(c, 0.0f, 0.15f, 1200.0f, 6000.0f, 0.15f, 1.5f, rng);
    return Finish(std::move(c), 0.15f, 0.72f);
}

Clip UiSounds::Slider() {
    Clip c(0.15f, kRate);
    Rng rng(302);
    Fx::Swoosh(c, 0.0f, 0.1f, 2500.0f, 4000.0f, 0.35f, 2.0f, rng);
    Fx::Tick(c, 0.0f, 0.5f, 2800.0f, rng);
    Fx::Blip(c, 0.0f, 1760.0f, 0.05f, 0.35f, 0.3f);
    return Finish(std::move(c), 0.0f, 0.6f);
}

Clip UiSounds::Zoom() {
    Clip c(1.6f, kRate);
    Rng rng(303);
    // Both filters carry state from sample to sample, so they live outside the loop and must be
    // fed in time order.
    Biquad motor;
    motor.SetBandpass(900.0f, 1.5f, kR);
    Biquad grit;
    grit.SetBandpass(3000.0f, 2.0f, kR);
    double ph = 0.0, gear = 0.0;
    const std::size_t n = c.Frames();
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        float x = t / c.Seconds();
        // Fades in over 80 ms and out over the last sixth of the clip: (1 - x) * 6 drops below 1
        // once x passes 5/6, about 1.33 s into 1.6 s.
        float env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (1.0f - x) * 6.0f);
        float f = 180.0f + 25.0f * x;                      // motor spins up a little
        // Swings between 0.1 and 1.0 at 38 cycles a second, so the whirr pulses without falling
        // silent between teeth.
        float teeth = 0.55f + 0.45f * Wave::Sine(gear);   // gear teeth ripple
        float tone = motor.Process(Wave::Saw(ph, f / kR)) * 0.9f;
        float hiss = grit.Process(rng.Noise()) * 0.25f;
        // This assigns rather than adds, so the tick has to be mixed in after the loop or it would
        // be overwritten.
        c.Data()[i] = env * teeth * (tone + hiss);
        ph += f / kR;
        gear += 38.0 / kR;
    }
    Fx::Tick(c, 0.0f, 0.3f, 2000.0f, rng);
    return Finish(std::move(c), 0.05f, 0.55f);
}

Clip UiSounds::Coin() {
    Clip c(0.6f, kRate);
    Rng rng(304);
    Fx::Tick(c, 0.0f, 0.3f, 5000.0f, rng);
    // Two bright metallic partial sets, a fourth apart: the familiar coin pickup.
    for (int step = 0; step < 2; ++step) {
        float at = step * 0.07f;
        float hz = step == 0 ? 1318.5f : 1760.0f;
        const auto s0 = static_cast<std::size_t>(at * kR);
        // The second note starts at 0.07 s and runs 0.45 s, ending at 0.52 s, inside the 0.6 s
        // clip.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.45f * kR); ++i) {
            float t = static_cast<float>(i) / kR;
            float env = Perc(t, 0.001f, step == 0 ? 0.05f : 0.14f);
            // hz is constant within a note, so hz * t serves as the phase directly. The ratios
            // 2.76 and 5.4 are not whole numbers, which gives the metallic colour, and those
            // partials die away faster than the base tone.
            float s = Wave::Sine(hz * t) + 0.4f * Wave::Sine(hz * 2.76 * t) * std::exp(-t / 0.03f) +
                      0.2f * Wave::Sine(hz * 5.4 * t) * std::exp(-t / 0.015f);
            c.Add(s0 + i, 0.5f * env * s);
        }
    }
    return Finish(std::move(c), 0.15f, 0.75f);
}

Clip UiSounds::Typing() {
    // A loop of key ticks with uneven spacing so it reads as someone typing, not a metronome.
    Clip c(1.6f, kRate, true);
    Rng rng(305);
    // From the last tick round to the first is 1.6 - 1.45 + 0.04 = 0.19 s, equal to the longest
    // gap inside the list, so the loop point does not stand out.
    const float times[] = {0.04f, 0.15f, 0.29f, 0.37f, 0.54f, 0.66f, 0.75f, 0.94f, 1.06f, 1.17f, 1.34f, 1.45f};
    for (float t : times) {
        // One draw tunes both the tick and the blip of a key, so each stroke sounds like a single
        // object.
        float pitch = rng.Range(0.9f, 1.15f);
        Fx::Tick(c, t, rng.Range(0.5f, 0.8f), 3800.0f * pitch, rng);
        Fx::Blip(c, t, 950.0f * pitch, 0.03f, rng.Range(0.25f, 0.35f), 0.2f);
        Fx::Tick(c, t + 0.012f, 0.2f, 1600.0f, rng);  // key bottoming out
    }
    // Finish is not used here, since its closing fade would leave a dip at each repeat of the
    // loop.
    c.HighPass(80.0f);
    c.Normalise(0.5f);
    return c;
}

}  // namespace qm::soundgen
