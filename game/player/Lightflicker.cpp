/*
 * Sets a light's intensity from gradient noise. Start draws a seed that stays fixed as the noise's
 * x, while Update moves y with game time and maps the clamped result onto the two intensity
 * bounds.
 */
#include "Lightflicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/render/Light.h>

namespace qm {

namespace {

// Unsigned arithmetic makes overflow wrap, so negative lattice coordinates are well defined too.
std::uint32_t Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Grad(int ix, int iy, float dx, float dy) {
    switch (Hash(ix, iy) & 7u) {
    case 0: return dx + dy;
    case 1: return dx - dy;
    case 2: return -dx + dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
    }
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

} // namespace

float Lightflicker::PerlinNoise(float x, float y) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float u = Fade(fx), v = Fade(fy);
    const float a = Grad(x0, y0, fx, fy) + (Grad(x0 + 1, y0, fx - 1, fy) - Grad(x0, y0, fx, fy)) * u;
    const float b = Grad(x0, y0 + 1, fx, fy - 1) + (Grad(x0 + 1, y0 + 1, fx - 1, fy - 1) - Grad(x0, y0 + 1, fx, fy - 1)) * u;
    // At whole coordinates the fractions, and so both blends, are 0, which gives exactly 0.5; with
    // the default bounds that is an intensity of 0.5 + 0.5 * 2 = 1.5.
    return (a + (b - a) * v) * 0.5f + 0.5f;
}

void Lightflicker::Start() { seed_ = Random::Range(0.f, 6.f); }

void Lightflicker::Update() {
    auto* light = GetComponent<Light>();
    if (!light) return;
    const float n = std::clamp(PerlinNoise(seed_, Time::time()), 0.f, 1.f);
    light->intensity = minFlickerIntensity + n * (maxFlickerIntensity - minFlickerIntensity);
}

} // namespace qm
