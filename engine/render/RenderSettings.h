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
    /// Linear (start to end distance) or exponential (density) fog.
    static FogMode fogMode;
    /// Distance from the camera where linear fog starts, metres.
    static float fogStartDistance;
    /// Distance where linear fog hides everything, metres.
    static float fogEndDistance;
    /// Exponential fog density, per metre.
    static float fogDensity;
    /// The gradient sky's colour straight up.
    static Color skyTopColor;
    /// The sky at the horizon (the fog colour replaces it while fog is on).
    static Color skyHorizonColor;
    /// The sky straight down (below the horizon).
    static Color skyGroundColor;
    /// Puts every setting back to its default.
    static void Reset();
};

} // namespace qm
