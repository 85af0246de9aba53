#pragma once
// Looking up and down by dragging, within limits, with a slow idle sway. Sits on the pitch
// pivot, which also carries the main camera.

#include <glm/gtc/quaternion.hpp>

#include <game/mission/MissionLook.h>

namespace qm {

class camerarotate : public MissionLook {
public:
    float minimumY = -70;    ///< pitch limit, degrees
    float maximumY = 70;     ///< pitch limit, degrees
    float rotationY = 0;     ///< pitch relative to the rest pitch, degrees; positive looks up
    float aimSens = 2;       ///< sensitivity while "Aim" is held
    float normalSens = 6;    ///< sensitivity otherwise
    float smoothFactor = 2;  ///< blend divisor
    float hipFieldOfView = 65; ///< the view's field of view from the hip, degrees: a drag there turns it one to one

    /// Rest pitch ← the pivot's current local rotation; rotationY ← angle.
    void SetOrignalRotation(float angle) override;
    /// Current sensitivity.
    float sensitivityY() const { return sensitivityY_; }
    /// Current sway amplitude.
    float idleSway() const { return idleSway_; }

    /// Takes the rest pitch, unless the mission already set one.
    void Start() override;
    /// Takes the player's look speed and up-down direction from the profile.
    void OnEnable() override;
    /// Applies the drag and sway and blends the pivot's pitch.
    void Update() override;

private:
    float sensitivityY_ = 6;
    float lookSpeed_ = 1;  // the profile's look speed
    bool invert_ = false;  // the profile's inverted up and down
    float idleSway_ = 0.01f;
    glm::quat tRotation_{1, 0, 0, 0};
    glm::quat originalRotation_{1, 0, 0, 0};
    bool placed_ = false;
};

} // namespace qm
