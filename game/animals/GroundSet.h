#pragma once
// Keeps an object tilted to the ground under it: probes the ground along its own down axis
// and turns toward the slope at a bounded speed. Needs no AI.

#include <cstdint>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class GroundSet : public Component {
public:
    glm::vec3 SurfaceNormal{0.f};            ///< last accepted ground normal (zero: none yet)
    float MaxNormalAngle = 0;                ///< limit of the normal's x and z components
    float RayCastUpdateSeconds = 0.1f;       ///< interval of ground probes, seconds
    float RayCastUpdateTimer = 0;            ///< seconds since the last successful probe
    std::uint32_t AlignmentLayerMask = 1u;   ///< layers the probe hits
    int StationaryTurningSpeedCombat = 120;  ///< turning speed, degrees per second

    /// Probes at once on the first frame.
    void Start() override;
    /// Probes the ground when due and turns toward its slope.
    void Update() override;
};

} // namespace qm
