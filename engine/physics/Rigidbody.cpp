/*
 * Keeps a body's settings and passes its motion calls on to the Bullet body. MakeBody reads the
 * settings when it builds that body, so a setter stores its value and then reports the object as
 * changed. Velocities and forces are not kept here: they go to the body found by WorldImpl::Body,
 * which syncs first, so queued changes are built before the call acts. Without an enabled
 * component, readers return rest values and writers do nothing.
 */
#include "Rigidbody.h"

#include <algorithm>

#include <engine/core/GameObject.h>

#include "PhysicsWorld.h"
#include "detail/WorldImpl.h"

namespace qm {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::~Rigidbody() {
    if (world_) world_->Forget(this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->ObjectChanged(gameObject());
}

void Rigidbody::OnDisable() {
    // world_ stays set after a disable, so the destructor can still call Forget.
    if (world_) world_->ObjectChanged(gameObject());
}

void Rigidbody::Changed() {
    if (world_ && isActiveAndEnabled()) world_->ObjectChanged(gameObject());
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats a mass of zero as immovable, so the floor keeps a dynamic body dynamic.
    mass_ = std::max(kg, 0.0001f);
    Changed();
}
void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.f);
    Changed();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    Changed();
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}
void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    if (!world_ || !isActiveAndEnabled()) return glm::vec3(0.f);
    auto* b = world_->impl().Body(const_cast<Rigidbody*>(this));
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!world_ || !isActiveAndEnabled() || isKinematic_) return;
    if (auto* b = world_->impl().Body(this)) {
        b->setLinearVelocity(ToBt(v));
        // A sleeping body is not moved by the step, so it is woken to use the new velocity.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (!world_ || !isActiveAndEnabled()) return glm::vec3(0.f);
    auto* b = world_->impl().Body(const_cast<Rigidbody*>(this));
    return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!world_ || !isActiveAndEnabled() || isKinematic_) return;
    if (auto* b = world_->impl().Body(this)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // MakeBody puts the centre of mass at the object's position, so the lever arm is zero and the
    // force does not turn the body.
    AddForceAtPosition(force, transform().position(), mode);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!world_ || !isActiveAndEnabled() || isKinematic_) return;
    auto* b = world_->impl().Body(this);
    if (!b) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    // Torque is inertia times angular acceleration; Bullet stores the inverse tensor, so it is
    // inverted back.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    // The angular factor is zero under freezeRotation, so nothing is added then.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!world_ || !isActiveAndEnabled() || isKinematic_) return;
    auto* b = world_->impl().Body(this);
    if (!b) return;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    // With an inverse mass of 0.5, m is 2, and an acceleration of 3 m/s² becomes a force of 6 N.
    float m = b->getInvMass() > 0 ? static_cast<float>(1.0 / b->getInvMass()) : 0.f;
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, rel); break;
    case ForceMode::Acceleration: b->applyForce(f * m, rel); break;
    case ForceMode::Impulse: b->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * m, rel); break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!world_ || !isActiveAndEnabled()) return true;
    auto* b = world_->impl().Body(const_cast<Rigidbody*>(this));
    // A body with no Bullet side counts as asleep.
    return !b || !b->isActive();
}

void Rigidbody::WakeUp() {
    if (!world_ || !isActiveAndEnabled()) return;
    if (auto* b = world_->impl().Body(this)) b->activate(true);
}

} // namespace qm
