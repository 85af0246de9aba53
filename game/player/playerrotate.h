#pragma once
// Turning the rig left and right by dragging, within limits around the firing position's
// heading; can be forced toward a target for a second.

#include <glm/gtc/quaternion.hpp>

#include <engine/core/Object.h>
#include <game/mission/MissionLook.h>

namespace qm {

class genericShooter;

class playerrotate : public MissionLook {
public:
    float minimumX = -360;      ///< yaw limit, degrees (set to -boundValue at start)
    float maximumX = 360;       ///< yaw limit, degrees (set to +boundValue at start)
    float aimSens = 2;          ///< sensitivity while "Aim" is held
    float normalSens = 6;       ///< sensitivity otherwise
    bool climbing = false;      ///< acts like climb
    Ref<genericShooter> weapon; ///< its _ShootAfterZoom gates turning
    float boundValue = 45;      ///< half-width of the yaw range, degrees
    float smoothFactor = 2;     ///< blend divisor
    bool climb = false;         ///< a forced heading is being applied
    float hipFieldOfView = 65;  ///< the view's field of view from the hip, degrees: a drag there turns it one to one

    /// Measures yaw from the rig's current heading; yaw back to 0.
    void UpdateOrignalRotation() override;
    /// Forces the heading toward target for 1 s.
    void SetTargetRotation(const Transform& target);
    /// Yaw relative to the rest heading, degrees.
    float rotationX() const { return rotationX_; }
    /// Current sensitivity.
    float sensitivityX() const { return sensitivityX_; }

    /// Takes the limits and the rest heading.
    void Start() override;
    /// Takes the player's look speed from the profile.
    void OnEnable() override;
    /// Applies the drag and blends the rig toward its target heading.
    void Update() override;

private:
    float sensitivityX_ = 6;
    float lookSpeed_ = 1;  // the profile's look speed
    float rotationX_ = 0;
    float timeDelay_ = 1;
    glm::quat tRotation_{1, 0, 0, 0};
    glm::quat originalRotation_{1, 0, 0, 0};
    glm::quat customRotation_{1, 0, 0, 0};
};

} // namespace qm
