#pragma once
// Base of every collision shape. A collider sits on an object, follows its transform (world
// pose and scale) and answers to ray casts on the object's layer. A trigger collider does not
// block anything; it reports overlaps through OnTriggerEnter/OnTriggerExit on the components
// of both objects when the other side is a rigid body or a character controller (two still
// colliders never report). Colliders on an object with a Rigidbody move with that body.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Heightfield };

class Collider : public Component {
public:
    /// Leaves the system it registered with.
    ~Collider() override;

    /// The kind of shape.
    virtual ColliderShape shapeType() const = 0;
    /// The point on or in the collider nearest to a world point; the point itself when it
    /// lies inside (solid shapes). For meshes the nearest surface point.
    virtual glm::vec3 ClosestPoint(const glm::vec3& point) const = 0;
    /// True when a world point lies inside the solid shape (never for meshes and heightfields).
    virtual bool Contains(const glm::vec3& point) const;

    /// Whether this collider only reports overlaps instead of blocking.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    /// Offset of the shape's centre in the object's local space, metres.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    /// The rigid body this collider moves with (on its object or the nearest above), or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// World bounding box of the shape.
    virtual void GetBounds(glm::vec3& min, glm::vec3& max) const = 0;
    /// True for a CharacterController (asked every frame, so no cast is needed).
    bool isCharacter() const { return character_; }

    /// Lifecycle: register with the system on enable, leave it on disable.
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Tells the physics world the shape changed (size, radius, mesh).
    void ShapeChanged();
    PhysicsWorld* world_ = nullptr;
    bool character_ = false;

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
};

} // namespace qm
