#pragma once
// Keeps the rifle's hip pose at the same place on the screen whatever the screen's shape. On
// a screen narrower than the one the pose was set for, the same sideways offset would carry
// the rifle toward the right edge, under the thumbs' controls; it is drawn in by the ratio of
// the two widths instead. Wider screens keep the pose as set.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Camera;
class genericShooter;

class HipPoseFit : public Component {
public:
    Ref<genericShooter> weapon;  ///< the rifle whose hip pose follows the screen
    Ref<Camera> view;            ///< the camera that draws it
    float designAspect = 16.f / 9.f; ///< the screen shape (width / height) the pose was set for

    /// Takes the rifle's hip pose as set.
    void Start() override;
    /// Fits the hip pose to the camera's current shape.
    void Update() override;

private:
    glm::vec3 designed_{0.f};
    bool taken_ = false;
};

} // namespace qm
