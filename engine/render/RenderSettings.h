#pragma once
// Scene-wide lighting, fog and sky, read by the renderer every frame.

#include "Color.h"

namespace qm {

enum class FogMode { Linear, Exponential };

class RenderSettings {
public:
    /// Light added to every lit surface.
    static Color ambientLight;
    /// Distance fog on or off.
    static bool fog;
    /// Fog colour, and the sky's horizon when fog is on.
    static Color fogColor;
    /// Linear fog starts and ends at these distances from the camera, metres.
    static FogMode fogMode;
    static float fogStartDistance;
    static float fogEndDistance;
    /// Exponential fog density, per metre.
    static float fogDensity;
    /// The gradient sky: colour straight up, at the horizon and straight down.
    static Color skyTopColor;
    static Color skyHorizonColor;
    static Color skyGroundColor;
    /// Puts every setting back to its default.
    static void Reset();
};

} // namespace qm
