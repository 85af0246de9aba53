/*
 * Builds each animal sound from nothing: a silent clip at kRate, a generator with a constant seed,
 * one or more voice shapes rendered at chosen start times, then Finish for room, filtering and
 * level. The functions share no state beyond that last step, so one sound can be retuned without
 * changing another. Each has its own seed, from 501 to 522. Clip length is chosen up front and
 * Finish does not extend it, so it must hold the calls and the reverb tail behind them.
 */
#include <soundgen/AnimalSounds.h>

#include <soundgen/Rng.h>
#include <soundgen/Voice.h>

namespace qm::soundgen {

namespace {
// Outdoors: a little air around every call, bigger animals in a bigger space.
Clip Finish(Clip c, float room, float wet) {
    // Reverb comes first so that its tail is filtered and faded with the call. The tail is cut at
    // the end of the clip, and the fade below brings that cut down to zero. The pre-delay of 0.015
    // s is 330 samples at kRate.
    c.AddReverb(room, 0.6f, wet, 0.015f);
    c.HighPass(45.0f);
    c.Fade(0.005f, 0.08f);
    // Normalising comes last because reverb, filter and fade all change the peak. The gains given
    // to the renders therefore set the balance between voices inside one clip, not its final
    // loudness.
    c.Normalise(0.9f);
    return c;
}
}  // namespace

Clip AnimalSounds::DeerCall() {
    Clip c(1.0f, kRate);
    Rng rng(501);
    VoiceShape v;
    v.dur = 0.32f; v.pitch = {{0, 520}, {0.25f, 640}, {1, 430}}; v.formants = {800, 1500, 2900};
    v.breath = 0.35f; v.rough = 0.15f; v.release = 0.1f;
    Voice::Render(c, 0.02f, v, 0.7f, rng);
    // Only length and pitch are replaced; formants, breath, roughness and release carry over from
    // the first bleat, so both sound like the same animal. The second is shorter, lower and
    // quieter.
    v.dur = 0.26f; v.pitch = {{0, 500}, {0.3f, 600}, {1, 420}};
    Voice::Render(c, 0.45f, v, 0.55f, rng);
    return Finish(std::move(c), 0.5f, 0.35f);
}

// The bleat runs from 0.02 s for 1.0 s, so the snort at 1.05 s follows it instead of overlapping.
// Moving or lengthening one means moving the other.
Clip AnimalSounds::DeerDeath() {
    Clip c(1.5f, kRate);
    Rng rng(502);
    VoiceShape v;
    v.dur = 1.0f; v.pitch = {{0, 620}, {0.2f, 560}, {1, 260}}; v.formants = {750, 1400, 2800};
    v.breath = 0.4f; v.rough = 0.25f; v.vibrato = 0.02f; v.vibHz = 7.0f; v.release = 0.4f;
    Voice::Render(c, 0.02f, v, 0.7f, rng);
    Voice::Snort(c, 1.05f, 0.3f, 700.0f, 0.3f, rng);  // last breath
    return Finish(std::move(c), 0.5f, 0.35f);
}

// A low pitch with strong roughness makes the growl. The pitch rises from 95 to 140 Hz in the
// first quarter, then sinks to 85.
Clip AnimalSounds::BearCall() {
    Clip c(1.8f, kRate);
    Rng rng(503);
    VoiceShape v;
    v.dur = 1.3f; v.pitch = {{0, 95}, {0.25f, 140}, {0.7f, 125}, {1, 85}}; v.formants = {420, 950, 2300};
    v.q = 3.0f; v.rough = 0.9f; v.breath = 0.3f; v.attack = 0.08f; v.release = 0.3f; v.brightHz = 3500.0f;
    Voice::Render(c, 0.03f, v, 0.8f, rng);
    return Finish(std::move(c), 0.6f, 0.35f);
}

// Compared with the call, the pitch sinks to 55 Hz, the formants sit lower and the release is
// twice as long, 0.6 s against 0.3 s.
Clip AnimalSounds::BearDeath() {
    Clip c(2.0f, kRate);
    Rng rng(504);
    VoiceShape v;
    v.dur = 1.6f; v.pitch = {{0, 130}, {0.3f, 110}, {1, 55}}; v.formants = {380, 850, 2100};
    v.q = 3.0f; v.rough = 0.7f; v.breath = 0.35f; v.attack = 0.05f; v.release = 0.6f; v.brightHz = 3000.0f;
    Voice::Render(c, 0.02f, v, 0.8f, rng);
    return Finish(std::move(c), 0.6f, 0.35f);
}

// Two yips of 0.18 s start at 0.02 s and 0.3 s, leaving a gap of about 0.1 s between them.
Clip AnimalSounds::FoxCall() {
    Clip c(0.9f, kRate);
    Rng rng(505);
    VoiceShape v;
    v.dur = 0.18f; v.pitch = {{0, 800}, {0.3f, 1150}, {1, 700}}; v.formants = {1100, 2200, 3800};
    v.breath = 0.3f; v.rough = 0.2f; v.attack = 0.01f; v.release = 0.06f; v.brightHz = 7000.0f;
    Voice::Render(c, 0.02f, v, 0.7f, rng);
    // Only the pitch changes. The second yip peaks at 1250 Hz instead of 1150 and is slightly
    // louder, so the pair does not sound like a plain repeat.
    v.pitch = {{0, 850}, {0.3f, 1250}, {1, 650}};
    Voice::Render(c, 0.3f, v, 0.75f, rng);
    return Finish(std::move(c), 0.45f, 0.3f);
}

// The pitch drops from 1100 to 480 Hz with a fast 9 Hz vibrato. The voice ends near 0.82 s of the
// 1.2 s clip.
Clip AnimalSounds::FoxDeath() {
    Clip c(1.2f, kRate);
    Rng rng(506);
    VoiceShape v;
    v.dur = 0.8f; v.pitch = {{0, 1100}, {0.15f, 1000}, {1, 480}}; v.formants = {1000, 2000, 3500};
    v.breath = 0.4f; v.vibrato = 0.03f; v.vibHz = 9.0f; v.attack = 0.01f; v.release = 0.3f; v.brightHz = 6000.0f;
    Voice::Render(c, 0.02f, v, 0.7f, rng);
    return Finish(std::move(c), 0.45f, 0.3f);
}

Clip AnimalSounds::BoarCall() {
    Clip c(1.3f, kRate);
    Rng rng(507);
    VoiceShape g;
    g.dur = 0.14f; g.pitch = {{0, 90}, {1, 75}}; g.formants = {350, 900, 2000};
    g.rough = 0.8f; g.breath = 0.5f; g.attack = 0.01f; g.release = 0.05f; g.brightHz = 3000.0f;
    // Grunts start at 0.02, 0.20 and 0.38 s. Each lasts 0.14 s, so 0.04 s separates them and the
    // last ends at 0.52 s, before the squeal at 0.6 s.
    for (int i = 0; i < 3; ++i) Voice::Render(c, 0.02f + 0.18f * static_cast<float>(i), g, 0.7f, rng);
    VoiceShape s;
    s.dur = 0.45f; s.pitch = {{0, 700}, {0.3f, 1100}, {1, 850}}; s.formants = {1200, 2500, 3600};
    s.rough = 0.5f; s.breath = 0.3f; s.q = 4.0f; s.attack = 0.02f; s.release = 0.12f; s.brightHz = 7000.0f;
    Voice::Render(c, 0.6f, s, 0.6f, rng);
    return Finish(std::move(c), 0.45f, 0.3f);
}

// The squeal ends at about 0.92 s and the snort enters at 0.95 s, so a longer squeal would run
// into it.
Clip AnimalSounds::BoarDeath() {
    Clip c(1.4f, kRate);
    Rng rng(508);
    VoiceShape s;
    s.dur = 0.9f; s.pitch = {{0, 1100}, {0.2f, 1200}, {1, 500}}; s.formants = {1100, 2300, 3500};
    s.rough = 0.6f; s.breath = 0.35f; s.q = 4.0f; s.attack = 0.02f; s.release = 0.3f; s.brightHz = 7000.0f;
    Voice::Render(c, 0.02f, s, 0.6f, rng);
    Voice::Snort(c, 0.95f, 0.25f, 500.0f, 0.35f, rng);
    return Finish(std::move(c), 0.45f, 0.3f);
}

// The slow 0.12 s attack lets the roar swell towards its 230 Hz peak at 30 percent of its length.
// About 0.57 s remains after it for the larger room.
Clip AnimalSounds::LionCall() {
    Clip c(2.4f, kRate);
    Rng rng(509);
    VoiceShape v;
    v.dur = 1.8f; v.pitch = {{0, 140}, {0.3f, 230}, {0.6f, 200}, {1, 105}}; v.formants = {520, 1050, 2500};
    v.q = 3.5f; v.rough = 0.75f; v.breath = 0.25f; v.attack = 0.12f; v.release = 0.5f; v.brightHz = 4000.0f;
    Voice::Render(c, 0.03f, v, 0.85f, rng);
    return Finish(std::move(c), 0.7f, 0.4f);
}

// The pitch falls to 70 Hz over 1.5 s with more breath and less roughness than the call, leaving
// about 0.48 s for the room.
Clip AnimalSounds::LionDeath() {
    Clip c(2.0f, kRate);
    Rng rng(510);
    VoiceShape v;
    v.dur = 1.5f; v.pitch = {{0, 170}, {0.2f, 150}, {1, 70}}; v.formants = {450, 950, 2300};
    v.q = 3.0f; v.rough = 0.6f; v.breath = 0.4f; v.attack = 0.05f; v.release = 0.6f; v.brightHz = 3500.0f;
    Voice::Render(c, 0.02f, v, 0.8f, rng);
    return Finish(std::move(c), 0.7f, 0.4f);
}

// The pitch jumps from 380 to 560 Hz in the first 15 percent and then nearly holds. A higher q and
// low roughness set this apart from the growling animals.
Clip AnimalSounds::ElephantCall() {
    Clip c(2.2f, kRate);
    Rng rng(511);
    VoiceShape v;
    v.dur = 1.5f; v.pitch = {{0, 380}, {0.15f, 560}, {0.7f, 520}, {1, 430}}; v.formants = {850, 1700, 3100};
    v.q = 6.0f; v.rough = 0.35f; v.breath = 0.15f; v.vibrato = 0.015f; v.vibHz = 6.0f;
    v.attack = 0.05f; v.release = 0.3f; v.brightHz = 8000.0f;
    Voice::Render(c, 0.03f, v, 0.8f, rng);
    return Finish(std::move(c), 0.75f, 0.4f);
}

// Two voices overlap: the rumble from 0.02 s to about 1.82 s, and the trumpet from 0.1 s to 1.0 s
// at little more than half its gain.
Clip AnimalSounds::ElephantDeath() {
    Clip c(2.5f, kRate);
    Rng rng(512);
    VoiceShape r;
    // The rumble slides from 55 to 40 Hz, across the 45 Hz high-pass in Finish, which leaves a 40
    // Hz tone at roughly 0.6 of its level. Much of what is heard comes from the harmonics.
    r.dur = 1.8f; r.pitch = {{0, 55}, {1, 40}}; r.formants = {180, 400, 900};
    r.q = 2.0f; r.rough = 0.5f; r.breath = 0.2f; r.attack = 0.2f; r.release = 0.6f; r.brightHz = 1500.0f;
    Voice::Render(c, 0.02f, r, 0.8f, rng);
    VoiceShape t;
    t.dur = 0.9f; t.pitch = {{0, 520}, {0.3f, 480}, {1, 250}}; t.formants = {800, 1600, 3000};
    t.q = 6.0f; t.rough = 0.4f; t.breath = 0.25f; t.attack = 0.05f; t.release = 0.4f; t.brightHz = 7000.0f;
    Voice::Render(c, 0.1f, t, 0.45f, rng);
    return Finish(std::move(c), 0.75f, 0.4f);
}

// Three events in a row: snorts at 0.02 s and 0.25 s, then the grunt from 0.5 s to 1.1 s. The
// start times leave short gaps, so a change to one length must respect the next start.
Clip AnimalSounds::RhinoCall() {
    Clip c(1.4f, kRate);
    Rng rng(513);
    Voice::Snort(c, 0.02f, 0.18f, 600.0f, 0.6f, rng);
    Voice::Snort(c, 0.25f, 0.2f, 500.0f, 0.7f, rng);
    VoiceShape g;
    g.dur = 0.6f; g.pitch = {{0, 80}, {0.3f, 100}, {1, 70}}; g.formants = {300, 800, 1900};
    g.q = 3.0f; g.rough = 0.8f; g.breath = 0.4f; g.attack = 0.04f; g.release = 0.2f; g.brightHz = 3000.0f;
    Voice::Render(c, 0.5f, g, 0.8f, rng);
    return Finish(std::move(c), 0.55f, 0.3f);
}

Clip AnimalSounds::RhinoDeath() {
    Clip c(2.0f, kRate);
    Rng rng(514);
    VoiceShape g;
    g.dur = 1.4f; g.pitch = {{0, 110}, {0.3f, 95}, {1, 50}}; g.formants = {320, 780, 1900};
    g.q = 3.0f; g.rough = 0.7f; g.breath = 0.45f; g.attack = 0.04f; g.release = 0.6f; g.brightHz = 2800.0f;
    Voice::Render(c, 0.02f, g, 0.8f, rng);
    // The groan ends near 1.42 s, so this snort at 1.5 s comes after a brief pause.
    Voice::Snort(c, 1.5f, 0.35f, 400.0f, 0.4f, rng);
    return Finish(std::move(c), 0.55f, 0.3f);
}

Clip AnimalSounds::ZebraCall() {
    Clip c(1.5f, kRate);
    Rng rng(515);
    // "Kwa-ha" barks: an in-breath squeak then an out-breath bark, repeated.
    for (int i = 0; i < 4; ++i) {
        // Each round takes 0.3 s. The squeak fills 0.1 s, the bark starts 0.11 s in and lasts 0.16
        // s, so 0.03 s is left before the next round. The rounds begin at 0.02, 0.32, 0.62 and
        // 0.92 s.
        float at = 0.02f + 0.3f * static_cast<float>(i);
        VoiceShape in;
        in.dur = 0.1f; in.pitch = {{0, 650}, {1, 800}}; in.formants = {900, 1900, 3000};
        in.breath = 0.5f; in.rough = 0.3f; in.attack = 0.01f; in.release = 0.03f; in.brightHz = 6000.0f;
        Voice::Render(c, at, in, 0.45f, rng);
        VoiceShape out;
        out.dur = 0.16f; out.pitch = {{0, 420}, {1, 330}}; out.formants = {700, 1300, 2600};
        out.breath = 0.35f; out.rough = 0.5f; out.attack = 0.01f; out.release = 0.06f; out.brightHz = 5000.0f;
        // The barks get weaker, with gains of 0.7, 0.62, 0.54 and 0.46, while the squeaks stay at
        // 0.45. More than eight further rounds would push this gain to zero or below.
        Voice::Render(c, at + 0.11f, out, 0.7f - 0.08f * static_cast<float>(i), rng);
    }
    return Finish(std::move(c), 0.55f, 0.3f);
}

// The pitch falls from 600 to 230 Hz under an 8 Hz vibrato, ending near 1.02 s of 1.5 s.
Clip AnimalSounds::ZebraDeath() {
    Clip c(1.5f, kRate);
    Rng rng(516);
    VoiceShape v;
    v.dur = 1.0f; v.pitch = {{0, 600}, {0.2f, 520}, {1, 230}}; v.formants = {700, 1350, 2700};
    v.breath = 0.4f; v.rough = 0.45f; v.vibrato = 0.02f; v.vibHz = 8.0f; v.release = 0.4f; v.brightHz = 5000.0f;
    Voice::Render(c, 0.02f, v, 0.75f, rng);
    return Finish(std::move(c), 0.55f, 0.3f);
}

// The low voice carries the roar from 0.03 s to 2.23 s. The screech enters later, at 0.25 s, and
// ends earlier, near 1.85 s, at less than half the gain, so it colours the roar without leading
// it. Almost a second is left for the tail.
Clip AnimalSounds::DinosaurCall() {
    Clip c(3.2f, kRate);
    Rng rng(517);
    VoiceShape low;
    low.dur = 2.2f; low.pitch = {{0, 60}, {0.3f, 95}, {0.7f, 80}, {1, 48}}; low.formants = {300, 700, 1800};
    low.q = 2.5f; low.rough = 1.0f; low.breath = 0.35f; low.attack = 0.15f; low.release = 0.6f; low.brightHz = 2500.0f;
    Voice::Render(c, 0.03f, low, 0.9f, rng);
    VoiceShape high;
    high.dur = 1.6f; high.pitch = {{0, 500}, {0.3f, 850}, {1, 420}}; high.formants = {900, 1800, 3200};
    high.q = 4.0f; high.rough = 0.8f; high.breath = 0.3f; high.attack = 0.2f; high.release = 0.5f; high.brightHz = 6000.0f;
    Voice::Render(c, 0.25f, high, 0.4f, rng);
    return Finish(std::move(c), 0.9f, 0.5f);
}

Clip AnimalSounds::DinosaurDeath() {
    Clip c(3.0f, kRate);
    Rng rng(518);
    VoiceShape v;
    // The pitch ends at 38 Hz, below the 45 Hz high-pass in Finish, so the fundamental thins out
    // towards the end.
    v.dur = 2.1f; v.pitch = {{0, 110}, {0.2f, 120}, {1, 38}}; v.formants = {280, 650, 1700};
    v.q = 2.5f; v.rough = 0.9f; v.breath = 0.4f; v.attack = 0.08f; v.release = 0.8f; v.brightHz = 2500.0f;
    Voice::Render(c, 0.02f, v, 0.9f, rng);
    VoiceShape h;
    h.dur = 0.9f; h.pitch = {{0, 700}, {1, 300}}; h.formants = {850, 1700, 3000};
    h.q = 4.0f; h.rough = 0.7f; h.breath = 0.35f; h.attack = 0.05f; h.release = 0.4f; h.brightHz = 5000.0f;
    // The higher voice is gone by about 0.95 s, leaving the low groan to fade alone until 2.12 s.
    Voice::Render(c, 0.05f, h, 0.3f, rng);
    return Finish(std::move(c), 0.9f, 0.5f);
}

// The snarl ends near 0.62 s and the bark follows at 0.66 s. The bark's attack of 0.008 s against
// 0.05 s gives it a hard edge after the growl.
Clip AnimalSounds::WolfCall() {
    Clip c(1.3f, kRate);
    Rng rng(519);
    VoiceShape snarl;
    snarl.dur = 0.6f; snarl.pitch = {{0, 150}, {0.5f, 180}, {1, 160}}; snarl.formants = {600, 1400, 2800};
    snarl.q = 3.0f; snarl.rough = 0.9f; snarl.breath = 0.5f; snarl.attack = 0.05f; snarl.release = 0.1f; snarl.brightHz = 4500.0f;
    Voice::Render(c, 0.02f, snarl, 0.7f, rng);
    VoiceShape bark;
    bark.dur = 0.16f; bark.pitch = {{0, 450}, {0.3f, 620}, {1, 380}}; bark.formants = {800, 1600, 3000};
    bark.rough = 0.5f; bark.breath = 0.4f; bark.attack = 0.008f; bark.release = 0.06f; bark.brightHz = 6000.0f;
    Voice::Render(c, 0.66f, bark, 0.85f, rng);
    return Finish(std::move(c), 0.6f, 0.35f);
}

// The yelp is over by 0.17 s and the whine begins at 0.25 s. Separate shapes are used, so none of
// the yelp's settings leak into the whine.
Clip AnimalSounds::WolfDeath() {
    Clip c(1.6f, kRate);
    Rng rng(520);
    VoiceShape yelp;
    yelp.dur = 0.15f; yelp.pitch = {{0, 900}, {0.3f, 1200}, {1, 800}}; yelp.formants = {1000, 2100, 3500};
    yelp.breath = 0.3f; yelp.attack = 0.008f; yelp.release = 0.05f; yelp.brightHz = 7000.0f;
    Voice::Render(c, 0.02f, yelp, 0.7f, rng);
    VoiceShape whine;
    whine.dur = 0.9f; whine.pitch = {{0, 800}, {0.3f, 720}, {1, 380}}; whine.formants = {900, 1900, 3200};
    whine.breath = 0.35f; whine.vibrato = 0.025f; whine.vibHz = 8.0f; whine.attack = 0.03f; whine.release = 0.4f;
    Voice::Render(c, 0.25f, whine, 0.55f, rng);
    return Finish(std::move(c), 0.6f, 0.35f);
}

// A q of 5 with roughness of only 0.4 gives this bellow a more tonal sound than the bear or lion
// at a similar pitch.
Clip AnimalSounds::MooseCall() {
    Clip c(2.0f, kRate);
    Rng rng(521);
    VoiceShape v;
    v.dur = 1.4f; v.pitch = {{0, 115}, {0.3f, 155}, {0.8f, 140}, {1, 100}}; v.formants = {320, 820, 2300};
    v.q = 5.0f; v.rough = 0.4f; v.breath = 0.2f; v.vibrato = 0.01f; v.vibHz = 4.0f;
    v.attack = 0.1f; v.release = 0.35f; v.brightHz = 4000.0f;
    Voice::Render(c, 0.03f, v, 0.85f, rng);
    return Finish(std::move(c), 0.7f, 0.4f);
}

// The pitch falls from 150 to 65 Hz and the release is longer than in the call, so the voice dies
// away more slowly.
Clip AnimalSounds::MooseDeath() {
    Clip c(2.0f, kRate);
    Rng rng(522);
    VoiceShape v;
    v.dur = 1.5f; v.pitch = {{0, 150}, {0.2f, 135}, {1, 65}}; v.formants = {300, 780, 2200};
    v.q = 4.0f; v.rough = 0.55f; v.breath = 0.35f; v.attack = 0.05f; v.release = 0.6f; v.brightHz = 3500.0f;
    Voice::Render(c, 0.02f, v, 0.85f, rng);
    return Finish(std::move(c), 0.7f, 0.4f);
}

}  // namespace qm::soundgen
