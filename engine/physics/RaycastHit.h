#pragma once
// What a ray cast reports about the surface it met.

#include <glm/vec3.hpp>

namespace qm {

class Collider;
class Transform;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.f};  ///< world point of impact, metres
    glm::vec3 normal{0.f}; ///< unit surface normal at the point, facing the ray
    float distance = 0;    ///< from the ray's origin, metres
    Collider* collider = nullptr;   ///< the collider hit (valid this frame)
    Transform* transform = nullptr; ///< the transform of the collider's object
    /// The rigid body the collider belongs to, or nullptr.
    Rigidbody* rigidbody() const;
};

} // namespace qm
