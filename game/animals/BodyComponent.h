#pragma once
// One hit zone of an animal: names the body part its collider stands for, scales a weapon's
// damage by that part and passes it to the animal's AI.

#include <string>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/mission/BodyPart.h>

namespace qm {

class AI;

class BodyComponent : public Component {
public:
    BodyPart currentPart = BodyPart::Main; ///< the part this zone stands for
    Ref<AI> health;                        ///< the nearest AI above the zone (found on first use)

    /// The damage factor of a part: head 2, leg 0.1, lungs and body 1.
    static float Factor(BodyPart part);
    /// Scales value by the zone's factor and hurts the animal.
    void Damage(float value, const glm::vec3& hitPoint);
    /// value scaled by the zone's factor.
    float HitDamage(float value) const;
    /// The animal is alive (false without an animal).
    bool IsAlive();
    /// Whether this hit is the mission's decisive kill for the bullet camera: a target that
    /// the scaled damage kills and whose kill completes the mission with every quota met.
    bool IsActionCamera(float damage);
    /// The animal's bullet-camera shot index.
    int ActionCameraIndex();
    /// The animal's display name ("" without an animal).
    std::string Name();
    /// The point of this zone's collider closest to point (point itself without a collider).
    glm::vec3 getClosetBound(const glm::vec3& point) const;
    /// Freezes (true) or unfreezes the animal for the bullet camera.
    void ActionCam(bool value);

    /// Finds the animal among the zone's parents.
    void Start() override;

private:
    AI* Animal();
};

} // namespace qm
