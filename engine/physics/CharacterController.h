#pragma once
// An upright capsule moved by Move(delta): it slides along what it meets, climbs slopes up to
// `slopeLimit`, steps over ledges up to `stepOffset`, and knows whether it stands on ground.
// The capsule ignores the object's rotation and scale. It is a collider: rays hit it and it
// enters triggers. It is not pushed by anything; only Move moves it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "CapsuleShape.h"

namespace qm {

/// Where the last Move touched something (a bit set).
enum CollisionFlags : std::uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public CapsuleShape {
public:
    CharacterController() { character_ = true; }

    /// Capsule radius and full height, metres.
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    /// Steepest walkable slope, degrees (default 45).
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    /// Highest ledge climbed without jumping, metres (default 0.3).
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float m) { stepOffset_ = m < 0.f ? 0.f : m; }
    /// Gap kept between the capsule and what it touches, metres (default 0.01).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float m) { skinWidth_ = m < 0.0001f ? 0.0001f : m; }

    /// Moves by `motion` (world metres), sliding along obstacles. Returns where it touched.
    std::uint8_t Move(const glm::vec3& motion);
    /// Moves by speed × frame time with gravity; true when grounded afterwards.
    bool SimpleMove(const glm::vec3& speed);
    /// True when the last Move ended touching walkable ground below.
    bool isGrounded() const { return grounded_; }
    /// Flags of the last Move.
    std::uint8_t collisionFlags() const { return flags_; }
    /// The velocity of the last Move: distance actually moved over the frame time, m/s.
    const glm::vec3& velocity() const { return velocity_; }

    /// The capsule in world space, upright whatever the object's rotation and scale.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    float slopeLimit_ = 45.f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
    bool grounded_ = false;
    std::uint8_t flags_ = CollisionNone;
    glm::vec3 velocity_{0.f};
    float fallSpeed_ = 0.f;
};

} // namespace qm
