/*
 * Leans an object toward the slope below it in two stages: a timed ray probe stores a clamped
 * ground normal, and every frame turns the object a limited step toward the tilt that normal
 * gives. Between probes, or after a miss, the last stored normal stays in use.
 */
#include "GroundSet.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/physics/Physics.h>

namespace qm {

void GroundSet::Start() { RayCastUpdateTimer = RayCastUpdateSeconds; }

void GroundSet::Update() {
    RayCastUpdateTimer += Time::deltaTime();
    if (RayCastUpdateTimer >= RayCastUpdateSeconds) {
        const glm::vec3 origin = transform().position() + glm::vec3(0.f, 0.25f, 0.f);
        RaycastHit hit;
        if (Physics::Raycast(origin, -transform().up(), hit, 2.f, AlignmentLayerMask) && hit.transform &&
            !hit.transform->IsChildOf(&transform())) {
            // A miss leaves the timer past the interval, so the probe repeats next frame.
            RayCastUpdateTimer = 0;
            const float lim = std::abs(MaxNormalAngle);
            SurfaceNormal = {std::clamp(hit.normal.x, -lim, lim), hit.normal.y, std::clamp(hit.normal.z, -lim, lim)};
        }
    }
    const float len = glm::length(SurfaceNormal);
    if (len < 1e-6f) return; // no ground found yet
    const glm::vec3 up(0.f, 1.f, 0.f);
    const glm::vec3 n = SurfaceNormal / len;
    glm::quat tilt = glm::dot(up, n) > 0.99999f ? glm::quat(1, 0, 0, 0) : glm::rotation(up, n);
    const glm::quat parent = transform().parent() ? transform().parent()->rotation() : glm::quat(1, 0, 0, 0);
    // Built on the parent's rotation rather than the object's own, so the tilt does not add up
    // from frame to frame.
    const glm::quat target = tilt * parent;
    const glm::quat now = transform().rotation();
    // The absolute value is needed because q and -q are the same rotation.
    const float angle = glm::degrees(2.f * std::acos(std::clamp(std::abs(glm::dot(now, target)), 0.f, 1.f)));
    const float step = static_cast<float>(StationaryTurningSpeedCombat) * Time::deltaTime();
    // At 120 degrees per second, a 0.02 s frame allows 2.4 degrees: a gap of 24 is closed by a
    // tenth, a gap of 2 entirely.
    transform().SetRotation(angle <= step || angle < 1e-4f ? target : glm::slerp(now, target, step / angle));
}

} // namespace qm
