#pragma once
// A scrolling texture: moves the main texture's offset with game time.

#include <engine/core/Component.h>

namespace qm {

class textureOffset : public Component {
public:
    float scrollSpeedX = 0.5f; ///< offset units per second along u
    float scrollSpeedY = 0.5f; ///< offset units per second along v

    /// Writes the offset into "_MainTex_ST" (scale xy, offset zw) of the renderer's material.
    void Update() override;
};

} // namespace qm
