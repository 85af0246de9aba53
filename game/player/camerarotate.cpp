#include "camerarotate.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>

#include "UITouch.h"

namespace qm {

void camerarotate::Start() {
    // The mission places the rig (and sets the starting pitch) before the rig starts; keep it.
    if (!placed_) SetOrignalRotation(0);
}

void camerarotate::OnEnable() {
    const Controller* c = Controller::Instance();
    lookSpeed_ = c ? c->LookSensitivity() : 1.f;
    invert_ = c && c->LookInvert();
}

void camerarotate::SetOrignalRotation(float angle) {
    originalRotation_ = transform().localRotation();
    tRotation_ = originalRotation_;
    // Euler angles arrive in [0, 360): a pitch of 355 is -5, not the upper clamp.
    rotationY = WrapAngle(angle);
    placed_ = true;
}

void camerarotate::Update() {
    if (GameController::ActionCameraPlaying()) return; // the bullet camera owns the view
    const bool aim = Input::Exists() && Input::GetButton("Aim");
    sensitivityY_ = aim ? aimSens : normalSens;
    idleSway_ = aim ? 0.002f : 0.01f;
    const float share = normalSens > 0.f ? sensitivityY_ / normalSens : 0.f;
    if (UITouch::isTouch) {
        rotationY += UITouch::touchValue.y * (invert_ ? -1.f : 1.f) * UITouch::DegreesPerPixel(hipFieldOfView) * share * lookSpeed_;
    }
    if (rotationY < -360.f) rotationY += 360.f;
    if (rotationY > 360.f) rotationY -= 360.f;
    rotationY = std::clamp(rotationY, minimumY, maximumY);
    rotationY += std::sin(Time::time()) * idleSway_ * 0.5f;
    tRotation_ = originalRotation_ * glm::angleAxis(glm::radians(rotationY), glm::vec3(-1, 0, 0));
    const float f = std::clamp(25.f * Time::deltaTime() / smoothFactor, 0.f, 1.f);
    const glm::quat blended = glm::slerp(transform().localRotation(), tRotation_, f);
    // Only the pitch follows; the pivot's own yaw and roll stay.
    glm::vec3 e = transform().localEulerAngles();
    e.x = QuatToEuler(blended).x;
    transform().SetLocalEulerAngles(e);
}

} // namespace qm
