/*
 * Holds the process-wide lighting, fog and sky values, which start out usable before anything
 * calls Reset.
 */
#include "RenderSettings.h"

namespace qm {

Color RenderSettings::ambientLight{0.35f, 0.38f, 0.45f, 1.f};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.7f, 0.78f, 0.85f, 1.f};
FogMode RenderSettings::fogMode = FogMode::Linear;
float RenderSettings::fogStartDistance = 30.f;
float RenderSettings::fogEndDistance = 300.f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::skyTopColor{0.25f, 0.45f, 0.8f, 1.f};
Color RenderSettings::skyHorizonColor{0.75f, 0.82f, 0.9f, 1.f};
Color RenderSettings::skyGroundColor{0.35f, 0.33f, 0.3f, 1.f};

// Each default is written twice, in the definitions above and here, so change both together.
// Otherwise a value after Reset differs from the one at program start.
void RenderSettings::Reset() {
    ambientLight = {0.35f, 0.38f, 0.45f, 1.f};
    fog = false;
    fogColor = {0.7f, 0.78f, 0.85f, 1.f};
    fogMode = FogMode::Linear;
    fogStartDistance = 30.f;
    fogEndDistance = 300.f;
    fogDensity = 0.01f;
    skyTopColor = {0.25f, 0.45f, 0.8f, 1.f};
    skyHorizonColor = {0.75f, 0.82f, 0.9f, 1.f};
    skyGroundColor = {0.35f, 0.33f, 0.3f, 1.f};
}

} // namespace qm
