#pragma once
// A flickering light: intensity follows smooth noise between two bounds.

#include <engine/core/Component.h>

namespace qm {

class Lightflicker : public Component {
public:
    float minFlickerIntensity = 0.5f; ///< intensity at the noise's low end
    float maxFlickerIntensity = 2.5f; ///< intensity at the noise's high end

    /// Smooth 2D gradient noise, about 0..1 (the classic Perlin construction).
    static float PerlinNoise(float x, float y);
    /// The seed drawn at start, in [0, 6].
    float seed() const { return seed_; }

    /// Draws the seed.
    void Start() override;
    /// Sets the light's intensity from the noise at (seed, game time).
    void Update() override;

private:
    float seed_ = 0;
};

} // namespace qm
