#pragma once
// The menu's view of the hunting ground beneath it: a camera on a rise over the selected
// level's stand that turns slowly from side to side, so the backdrop lives.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class MenuCamera : public Component {
public:
    glm::vec3 position{0.f};   ///< where the camera stands, metres
    float yaw = 0.f;           ///< the heading it swings about, degrees
    float pitch = 6.f;         ///< degrees below the horizon
    float swing = 9.f;         ///< degrees to each side
    float period = 28.f;       ///< seconds of one swing there and back

    /// Places the camera.
    void Start() override;
    /// Turns it.
    void Update() override;

private:
    float elapsed_ = 0.f;
};

} // namespace qm
