/*
 * Saves the scene's fog on enabling, rewrites the global fog settings each frame from that saved
 * copy, and puts the copy back on disabling. Blending from the copy, not from the live settings,
 * keeps the effect from piling up frame after frame.
 */
#include "UnderWaterFog.h"

#include <algorithm>

namespace qm {

void UnderWaterFog::OnEnable() {
    fog_ = RenderSettings::fog;
    color_ = RenderSettings::fogColor;
    mode_ = RenderSettings::fogMode;
    start_ = RenderSettings::fogStartDistance;
    end_ = RenderSettings::fogEndDistance;
    density_ = RenderSettings::fogDensity;
    saved_ = true;
    Apply();
}

void UnderWaterFog::LateUpdate() { Apply(); }

void UnderWaterFog::Apply() {
    const float a = std::clamp(fogColor.a, 0.f, 1.f);
    const Color own{fogColor.r, fogColor.g, fogColor.b, 1.f};
    RenderSettings::fog = fog_ || a > 0.f;
    RenderSettings::fogMode = FogMode::Exponential;
    // Blend from the scene's own fog so fading in and out never jumps.
    RenderSettings::fogColor = fog_ ? Color::Lerp(color_, own, a) : own;
    // Fog in another mode gets a density from its span: 0 to 200 m gives 2 / 200 = 0.01. With
    // heightDensity 0.08 and alpha 0.5, the result is 0.01 + 0.07 * 0.5 = 0.045.
    const float base = !fog_ ? 0.f : mode_ == FogMode::Exponential ? density_ : 2.f / std::max(end_ - start_, 1.f);
    RenderSettings::fogDensity = base + (heightDensity - base) * a;
    RenderSettings::fogStartDistance = startDistance;
}

void UnderWaterFog::OnDisable() {
    if (!saved_) return;
    RenderSettings::fog = fog_;
    RenderSettings::fogColor = color_;
    RenderSettings::fogMode = mode_;
    RenderSettings::fogStartDistance = start_;
    RenderSettings::fogEndDistance = end_;
    RenderSettings::fogDensity = density_;
    saved_ = false;
}

} // namespace qm
