#pragma once
// The intro and end camera: placed at a per-ground offset from what it shows, looking at it,
// then hovering there with a slow sway. Large species get the camera farther out.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class CameraFollow : public Component {
public:
    /// The camera's place for one hunting ground.
    struct Offset {
        std::string Name;         ///< label (the ground's name)
        glm::vec3 Value{0.f};     ///< offset from the target, metres
        float Angle = 0;          ///< the camera's yaw, degrees
    };

    std::vector<Offset> Offsets;  ///< one entry per hunting ground, by map id
    Ref<GameObject> target;       ///< what the camera hovers near; nothing moves while empty
    float smoothSpeed = 0.125f;   ///< follow stiffness (fraction per second of frame time)
    glm::vec3 offset{0.f};        ///< the offset in use, metres
    float tempAngle = 0;          ///< phase of the sway

    /// Places the camera for temp (offset and yaw of the selected ground, grown for large
    /// species) and activates its object. A null temp only activates it.
    void SetTarget(GameObject* temp);
    /// 1 for an elephant level, 2 for a dinosaur level, else 0 (0 without a catalogue).
    int AnimalIndex() const;
    /// The selected level's hunting ground (0 without a catalogue).
    int EnvironmentID() const;

    /// Sways toward the target's offset.
    void LateUpdate() override;
};

} // namespace qm
