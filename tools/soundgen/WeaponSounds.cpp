#include <soundgen/WeaponSounds.h>

#include <cmath>
#include <soundgen/Adsr.h>
#include <soundgen/Biquad.h>
#include <soundgen/Fx.h>
#include <soundgen/Rng.h>
#include <soundgen/Wave.h>

namespace qm::soundgen {

namespace {
constexpr float kR = static_cast<float>(kRate);

Clip Finish(Clip c, float room, float peak) {
    if (room > 0.0f) c.AddReverb(0.3f, 0.6f, room);
    c.HighPass(40.0f);
    c.Fade(0.0f, 0.02f);
    // Metal clacks are all spike; rounding the spikes off lets them sit as loud as the clicks.
    c.Normalise(1.0f);
    c.Saturate(2.5f);
    c.Normalise(peak);
    return c;
}
}  // namespace

Clip WeaponSounds::Shot() {
    Clip c(3.0f, kRate);
    Rng rng(401);
    Biquad crackHp, bodyLp, rumbleLp;
    crackHp.SetHighpass(1500.0f, 0.7f, kR);
    bodyLp.SetLowpass(1800.0f, 0.7f, kR);
    rumbleLp.SetLowpass(220.0f, 0.7f, kR);
    double ph = 0.0;
    const std::size_t n = c.Frames();
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kR;
        float noise = rng.Noise();
        // Supersonic crack: a very short, bright burst.
        float crack = crackHp.Process(noise) * Perc(t, 0.0002f, 0.004f) * 2.2f;
        // Muzzle blast: dense low-mid noise plus a thump that falls in pitch.
        float body = bodyLp.Process(noise) * Perc(t, 0.0005f, 0.045f) * 1.6f;
        float f = 55.0f + 120.0f * std::exp(-t / 0.02f);
        float thump = Wave::Sine(ph) * Perc(t, 0.001f, 0.09f) * 1.3f;
        ph += f / kR;
        // Rolling rumble as the blast travels off across the ground.
        float rumble = rumbleLp.Process(noise) * Perc(t, 0.03f, 0.55f) * 1.4f;
        c.Data()[i] = crack + body + thump + rumble;
    }
    c.Saturate(1.6f);
    // Echo off a distant hillside, then the open-air tail.
    c.AddEcho(0.33f, 0.35f, 0.45f, 1200.0f);
    c.AddReverb(0.85f, 0.7f, 0.9f, 0.02f);
    c.HighPass(35.0f);
    c.Fade(0.0f, 0.6f);
    c.Normalise(0.95f);
    return c;
}

Clip WeaponSounds::Bolt() {
    Clip c(0.75f, kRate);
    Rng rng(402);
    // Handle lifts and the bolt slides back...
    Fx::Clack(c, 0.02f, 0.6f, 1900.0f, 0.025f, rng);
    Fx::Swoosh(c, 0.05f, 0.14f, 2500.0f, 4500.0f, 0.25f, 3.0f, rng);
    Fx::Clack(c, 0.19f, 0.9f, 1500.0f, 0.03f, rng);
    // ...then slams forward and locks down.
    Fx::Swoosh(c, 0.36f, 0.1f, 4200.0f, 2400.0f, 0.25f, 3.0f, rng);
    Fx::Clack(c, 0.46f, 1.0f, 1250.0f, 0.035f, rng);
    Fx::Clack(c, 0.53f, 0.55f, 1700.0f, 0.02f, rng);
    return Finish(std::move(c), 0.12f, 0.85f);
}

Clip WeaponSounds::Reload() {
    Clip c(1.4f, kRate);
    Rng rng(403);
    // Release catch, magazine slides out.
    Fx::Clack(c, 0.03f, 0.5f, 2300.0f, 0.015f, rng);
    Fx::Swoosh(c, 0.06f, 0.22f, 1800.0f, 900.0f, 0.35f, 2.0f, rng);
    Fx::Clack(c, 0.27f, 0.3f, 900.0f, 0.02f, rng);
    // New magazine: slides in and seats with a firm double clack.
    Fx::Swoosh(c, 0.72f, 0.2f, 900.0f, 2000.0f, 0.35f, 2.0f, rng);
    Fx::Clack(c, 0.92f, 1.0f, 1350.0f, 0.03f, rng);
    Fx::Clack(c, 0.95f, 0.6f, 2100.0f, 0.02f, rng);
    Fx::Clack(c, 1.1f, 0.25f, 1800.0f, 0.015f, rng);  // a palm tap to be sure
    return Finish(std::move(c), 0.12f, 0.85f);
}

Clip WeaponSounds::Empty() {
    Clip c(0.3f, kRate);
    Rng rng(404);
    Fx::Clack(c, 0.01f, 0.8f, 2600.0f, 0.012f, rng);
    Fx::Clack(c, 0.03f, 0.25f, 1200.0f, 0.01f, rng);
    return Finish(std::move(c), 0.1f, 0.7f);
}

Clip WeaponSounds::Ready() {
    Clip c(0.9f, kRate);
    Rng rng(405);
    // Cloth and sling rustle as the rifle comes up.
    Fx::Swoosh(c, 0.0f, 0.45f, 600.0f, 2500.0f, 0.45f, 0.8f, rng);
    Fx::Swoosh(c, 0.1f, 0.3f, 3500.0f, 1500.0f, 0.2f, 1.5f, rng);
    // Sling swivel rattle, then the stock settles into the shoulder.
    Fx::Clack(c, 0.3f, 0.2f, 3100.0f, 0.01f, rng);
    Fx::Clack(c, 0.36f, 0.15f, 2800.0f, 0.01f, rng);
    Fx::Clack(c, 0.5f, 0.7f, 1100.0f, 0.03f, rng);
    Fx::Clack(c, 0.52f, 0.35f, 1800.0f, 0.015f, rng);
    return Finish(std::move(c), 0.1f, 0.8f);
}

}  // namespace qm::soundgen
