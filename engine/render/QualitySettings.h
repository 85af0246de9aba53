#pragma once
// Graphics quality: 0 high, 1 medium, 2 low. Lower levels draw the 3D scene at a smaller
// resolution and ask for less shadow and vegetation detail.

namespace qm {

class QualitySettings {
public:
    /// Levels 0 (high) to 2 (low).
    static constexpr int kLevels = 3;
    /// The current level.
    static int GetQualityLevel();
    /// Sets the level, clamped to 0..2.
    static void SetQualityLevel(int level);
    /// Fraction of the window's resolution the 3D scene is drawn at (1, 0.85, 0.7).
    static float resolutionScale();
    /// Whether lights may cast shadows (high and medium).
    static bool shadows();
    /// Shadow distance, metres (0 when off).
    static float shadowDistance();
    /// Texels along each side of the shadow map (2048, 1024, 0).
    static int shadowResolution();
    /// Share of vegetation instances placed, 0..1 (1, 0.6, 0.3).
    static float vegetationDensity();
    /// Display name of a level: "High", "Medium", "Low".
    static const char* Name(int level);
};

} // namespace qm
