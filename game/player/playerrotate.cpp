/*
 * Turns touch drags into a yaw angle kept relative to a rest heading, then eases the rig's local
 * rotation toward the result each frame. A forced heading overrides the drag while it lasts and
 * becomes the new rest heading, so the yaw limits are measured from it afterwards.
 */
#include "playerrotate.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <game/data/Controller.h>

#include "UITouch.h"
#include "genericShooter.h"

namespace qm {

void playerrotate::Start() {
    minimumX = -boundValue;
    maximumX = boundValue;
    UpdateOrignalRotation();
}

void playerrotate::OnEnable() {
    const Controller* c = Controller::Instance();
    lookSpeed_ = c ? c->LookSensitivity() : 1.f;
}

void playerrotate::UpdateOrignalRotation() {
    originalRotation_ = transform().localRotation();
    tRotation_ = originalRotation_;
    rotationX_ = 0;
}

void playerrotate::SetTargetRotation(const Transform& target) {
    climb = true;
    timeDelay_ = Time::time() + 1.f;
    glm::vec3 dir = target.position() - transform().position();
    if (glm::length(dir) < 1e-6f) return;
    customRotation_ = LookRotation(dir);
}

void playerrotate::Update() {
    const bool aim = Input::Exists() && Input::GetButton("Aim");
    sensitivityX_ = aim ? aimSens : normalSens;
    const genericShooter* w = weapon.get();
    const bool turnAllowed = !w || w->_ShootAfterZoom;
    // From the hip the scene follows the finger; sensitivityX against normalSens scales that
    // (a third while scoped, by default).
    const float share = normalSens > 0.f ? sensitivityX_ / normalSens : 0.f;
    if (turnAllowed && UITouch::isTouch)
        rotationX_ += UITouch::touchValue.x * UITouch::DegreesPerPixel(hipFieldOfView) * share * lookSpeed_;
    if (rotationX_ < -360.f) rotationX_ += 360.f;
    if (rotationX_ > 360.f) rotationX_ -= 360.f;
    rotationX_ = std::clamp(rotationX_, minimumX, maximumX);
    // Yaw is held at 0 here, so when the override ends the drag resumes from the forced heading
    // without a jump. climbing keeps the override on even after timeDelay_ has passed.
    if (climb || climbing) {
        rotationX_ = 0;
        tRotation_ = originalRotation_ = customRotation_;
        if (Time::time() >= timeDelay_) climb = false;
    } else {
        tRotation_ = originalRotation_ * glm::angleAxis(glm::radians(rotationX_), glm::vec3(0, 1, 0));
    }
    // At 60 frames per second and smoothFactor 2 this is 25 / 60 / 2, about 0.21 of the remaining
    // turn per frame; the clamp stops a long frame from overshooting.
    const float f = std::clamp(25.f * Time::deltaTime() / smoothFactor, 0.f, 1.f);
    transform().SetLocalRotation(glm::slerp(transform().localRotation(), tRotation_, f));
}

} // namespace qm
