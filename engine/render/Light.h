#pragma once
// A directional light shining along its object's +Z. The renderer lights with the first
// enabled one (the sun); ambient light and fog live in RenderSettings.

#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

#include "Color.h"

namespace qm {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    /// Light colour.
    Color color{1.f, 0.96f, 0.88f, 1.f};
    /// Multiplier of the colour, 0.. (1 is full sunlight).
    float intensity = 1.f;
    /// Shadow kind; shadows are drawn only at quality levels that allow them.
    LightShadows shadows = LightShadows::None;
    /// How dark shadows are, 0 (not at all) to 1 (no direct light at all).
    float shadowStrength = 0.65f;

    /// World direction the light travels (the object's forward).
    glm::vec3 direction() const;

    /// The light the renderer uses: the first enabled light, or nullptr.
    static Light* main();
    /// Enabled lights on active objects.
    static const std::vector<Light*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace qm
