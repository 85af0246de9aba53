#pragma once
// A thick fog for a camera below a height (under water, in a valley's mist): while enabled it
// lays an exponential fog of its colour over the scene's own fog, weighted by its colour's
// alpha, and gives the scene's fog back when disabled.

#include <engine/core/Component.h>
#include <engine/render/Color.h>
#include <engine/render/RenderSettings.h>

namespace qm {

class UnderWaterFog : public Component {
public:
    Color fogColor{0.16f, 0.32f, 0.36f, 1.f}; ///< the fog's colour; alpha weights the whole effect 0..1
    float height = 0;                          ///< world height below which the fog belongs, metres
    float heightDensity = 0.08f;               ///< fog density at full alpha, per metre
    float startDistance = 0;                   ///< distance the fog starts at, metres (linear scene fog)

    /// Remembers the scene's fog and lays this one over it.
    void OnEnable() override;
    /// Follows the colour's alpha each frame.
    void LateUpdate() override;
    /// Gives the scene's fog back.
    void OnDisable() override;

private:
    void Apply();

    bool saved_ = false;
    bool fog_ = false;
    Color color_;
    FogMode mode_ = FogMode::Linear;
    float start_ = 0, end_ = 0, density_ = 0;
};

} // namespace qm
