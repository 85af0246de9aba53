#pragma once
// Walks its object along paths on the navigation mesh: it accelerates to `speed`, follows
// the path's corners, turns toward where it goes, keeps its feet on the mesh (its height
// follows the mesh surface) and stops within `stoppingDistance` of the path's end.
//
// A destination off the mesh gives a partial path to the reachable point nearest to it:
// the agent walks there, and pathStatus stays PathPartial, so callers never take it for an
// arrival. Paths are planned at once: pathPending is always false. The path is kept after
// the agent comes to rest (hasPath stays true) until ResetPath or a new destination.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

#include "NavMesh.h"

namespace qm {

class Navigation;

namespace detail {
struct AgentState;
}

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    /// Leaves the system it registered with.
    ~NavMeshAgent() override;

    /// Top speed along the path, m/s (default 3.5).
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0.f ? 0.f : s; }
    /// Turning speed, degrees per second (default 120).
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float d) { angularSpeed_ = d < 0.f ? 0.f : d; }
    /// Acceleration and braking, m/s² (default 8).
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a) { acceleration_ = a < 0.f ? 0.f : a; }
    /// Distance from the path's end at which the agent stops, metres (default 0).
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d < 0.f ? 0.f : d; }
    /// Slows down before the path's end instead of overshooting (default true).
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    /// Height of the object's origin above the mesh, metres (default 0).
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float m) { baseOffset_ = m; }
    /// Whether the agent turns its object toward where it walks (default true).
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    /// Plans a path to `target` from where the agent stands. False (logged) when the agent is
    /// disabled or off the mesh, or no point of the mesh is near enough to plan toward.
    bool SetDestination(const glm::vec3& target);
    /// The mesh point nearest to the last destination set (the agent's position without one).
    glm::vec3 destination() const;
    /// A stopped agent brakes and holds still, keeping its path.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    /// Drops the path.
    void ResetPath();
    /// Distance left along the path to its end, metres (0 without a path).
    float remainingDistance() const;
    /// True while the agent has a path (see the top of this file).
    bool hasPath() const;
    /// Always false: paths are planned at once.
    bool pathPending() const { return false; }
    /// How the current path ends; PathInvalid without one.
    NavMeshPathStatus pathStatus() const;
    /// True when the agent stands on the navigation mesh.
    bool isOnNavMesh() const;
    /// Moves the agent to the mesh point nearest to `position` and drops its path; false
    /// when no mesh is near.
    bool Warp(const glm::vec3& position);
    /// Current velocity, m/s.
    const glm::vec3& velocity() const { return velocity_; }
    /// The next corner the agent walks toward.
    glm::vec3 steeringTarget() const;

    /// Moves the agent by `dt` seconds; the navigation system calls this.
    void Advance(float dt);

    /// Lifecycle: register with the system on enable, leave it on disable.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Place(const glm::vec3& at);
    void Refresh();
    bool Plan(const glm::vec3& target);
    float Remaining(glm::vec3* firstCorner) const;

    std::unique_ptr<detail::AgentState> s_;
    Navigation* nav_ = nullptr;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float stoppingDistance_ = 0.f;
    float baseOffset_ = 0.f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool stopped_ = false;
    glm::vec3 velocity_{0.f};
};

} // namespace qm
