#pragma once
// A simulated body. It takes the solid box, sphere and capsule colliders of its object and of
// the children below it (up to any child with a body of its own) as its shape, is moved by
// gravity, forces and collisions at the fixed step, and writes its pose back to the transform. A kinematic body follows its transform instead and pushes
// others. Moving the transform of a dynamic body teleports it.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class PhysicsWorld;

/// How a force is applied.
enum class ForceMode {
    Force,          ///< newtons, over the next step
    Acceleration,   ///< m/s², over the next step, ignoring mass
    Impulse,        ///< newton-seconds, at once
    VelocityChange, ///< m/s, at once, ignoring mass
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    /// Leaves the system it registered with.
    ~Rigidbody() override;

    /// Mass in kilograms (at least 0.0001).
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Linear and angular damping, 0..1 per second.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    /// Whether gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// A kinematic body ignores forces and follows its transform.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    /// Keeps the body from turning.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    /// Linear velocity, m/s (world).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    /// Angular velocity, radians per second (world).
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    /// Adds a force in world axes through the centre of mass.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force in the body's local axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque in world axes (N·m, or the matching unit for the mode).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque in local axes.
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: pushes and turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    /// Whether the simulation has put the body to rest.
    bool IsSleeping() const;
    /// Wakes the body up.
    void WakeUp();

    /// Lifecycle: register with the system on enable, leave it on disable.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
};

} // namespace qm
