#include "CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "PhysicsWorld.h"
#include "detail/Geometry.h"
#include "detail/WorldImpl.h"

namespace qm {

void CharacterController::SetRadius(float r) {
    radius_ = std::max(std::fabs(r), 0.001f);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}

void CharacterController::WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const {
    glm::vec3 c = transform().position() + center();
    radius = radius_;
    float half = std::max(0.f, height_ * 0.5f - radius_);
    a = c - glm::vec3(0, half, 0);
    b = c + glm::vec3(0, half, 0);
}

std::uint8_t CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled() || !world_) return CollisionNone;
    auto& impl = world_->impl();
    impl.Sync();
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    // The swept capsule is a little thinner than the collider so resting contact is not overlap.
    float sr = std::max(r - skinWidth_, 0.001f);
    float halfCore = glm::length(b - a) * 0.5f;
    glm::vec3 start = (a + b) * 0.5f;
    glm::vec3 pos = start + impl.Depenetrate(*this, start, sr, halfCore);
    float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit_, 0.f, 90.f)));
    std::uint8_t flags = CollisionNone;
    bool walkableHit = false;

    // `fall`: the downward pass, which stops on walkable ground instead of sliding down it.
    auto sweep = [&](glm::vec3 delta, bool slide, bool fall = false) {
        for (int i = 0; i < 4 && glm::dot(delta, delta) > 1e-12f; ++i) {
            glm::vec3 n(0.f);
            float len = glm::length(delta);
            float f = impl.Sweep(*this, pos, delta, sr, halfCore, n);
            if (f >= 1.f) {
                pos += delta;
                return;
            }
            float keep = std::max(0.f, f - skinWidth_ / len);
            pos += delta * keep;
            if (n.y >= cosLimit) {
                flags |= CollisionBelow;
                walkableHit = true;
            } else if (n.y <= -0.7f) {
                flags |= CollisionAbove;
            } else {
                flags |= CollisionSides;
            }
            if (!slide || (fall && n.y >= cosLimit)) return;
            glm::vec3 rest = delta * (1.f - keep);
            glm::vec3 plane = n;
            if (n.y < cosLimit && n.y > -0.7f) {
                // Too steep to walk: slide sideways along it, never up it.
                plane.y = 0.f;
                float pl = glm::length(plane);
                plane = pl > 1e-6f ? plane / pl : n;
            }
            delta = rest - plane * glm::dot(rest, plane);
        }
    };

    glm::vec3 horizontal(motion.x, 0.f, motion.z);
    bool moving = glm::dot(horizontal, horizontal) > 1e-12f;
    glm::vec3 origin = pos;
    // Up (jump or step lift), across, then down (fall, step down, stay on the ground).
    auto attempt = [&](float lift) {
        pos = origin;
        flags = CollisionNone;
        walkableHit = false;
        float up = lift + std::max(motion.y, 0.f);
        if (up > 0.f) {
            sweep(glm::vec3(0, up, 0), false);
            if (motion.y <= 0.f) flags = CollisionNone; // a blocked lift is not a head bump
        }
        if (moving) sweep(horizontal, true);
        bool blockedAcross = (flags & CollisionSides) != 0;
        float down = lift + std::max(-motion.y, 0.f);
        float snap = grounded_ && motion.y <= 0.f ? stepOffset_ : 0.f;
        walkableHit = false;
        if (down + snap > 0.f) {
            glm::vec3 before = pos;
            std::uint8_t flagsBefore = flags;
            sweep(glm::vec3(0, -(down + snap), 0), true, true);
            if (!walkableHit && snap > 0.f) {
                // No ground within the snap: fall only by what was asked.
                pos = before;
                flags = flagsBefore;
                walkableHit = false;
                if (down > 0.f) sweep(glm::vec3(0, -down, 0), true, true);
            }
        }
        return blockedAcross;
    };
    float lift = grounded_ && moving && motion.y <= 0.f ? stepOffset_ : 0.f;
    // A lifted move that still ran into a wall was no step: walk it again on the ground, so
    // the capsule never ends perched on the wall's edge.
    if (attempt(lift) && lift > 0.f) attempt(0.f);
    grounded_ = walkableHit;
    flags_ = flags;
    glm::vec3 moved = pos - start;
    float dt = Time::deltaTime();
    velocity_ = dt > 0.f ? moved / dt : glm::vec3(0.f);
    transform().SetPosition(transform().position() + moved);
    return flags;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    if (!isActiveAndEnabled() || !world_) return false;
    float dt = Time::deltaTime();
    float g = -world_->gravity().y;
    fallSpeed_ = grounded_ ? 0.f : fallSpeed_ + g * dt;
    Move(glm::vec3(speed.x * dt, -(fallSpeed_ + 0.1f) * dt, speed.z * dt));
    return grounded_;
}

} // namespace qm
