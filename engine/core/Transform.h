#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// Conventions, used everywhere in the engine and the game:
//  - Units are metres and seconds; angles in the API are degrees.
//  - Left-handed axes: +X is right, +Y is up, +Z is forward.
//  - Euler angles (x, y, z) are pitch, yaw and roll, applied roll first, then pitch, then yaw
//    (rotation = yaw * pitch * roll). Positive pitch looks down, positive yaw turns right.
//  - Children are kept in sibling order; for interface objects that is the draw order.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qm {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform belongs to.
    GameObject& gameObject() const { return owner_; }

    /// Position relative to the parent, metres.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    /// Rotation relative to the parent.
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    /// Scale relative to the parent.
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    /// World position, metres.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    /// World rotation, cached with the world matrix until something above or here changes.
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring shear.
    glm::vec3 lossyScale() const;

    /// World +Z, +X and +Y of this transform.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    /// Turns the transform so that +Z points along dir (world).
    void SetForward(const glm::vec3& dir);

    /// Local to world matrix, cached until something above or here changes.
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    /// Moves by a vector in local axes (Self) or world axes.
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    /// Rotates by Euler degrees about local axes (Self) or world axes.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Rotates about a world axis through a world point, degrees.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Turns +Z toward a world point, keeping +Y near worldUp.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    /// The parent, or nullptr at the root of a scene.
    Transform* parent() const { return parent_; }
    /// Moves under a new parent (nullptr: to the root). keepWorld keeps the world pose.
    /// An object moved under an object of another scene moves to that scene.
    void SetParent(Transform* newParent, bool keepWorld = true);
    /// The topmost ancestor.
    Transform* root();
    /// Children in sibling order.
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    /// Finds a descendant by a path of names, "Arm/Hand".
    Transform* Find(std::string_view path) const;
    /// Finds a descendant with a name at any depth (depth first).
    Transform* FindDeep(std::string_view name) const;
    /// Position among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// True when this is other or lies below it.
    bool IsChildOf(const Transform* other) const;

    /// Grows whenever the world pose of this transform changes; systems that mirror
    /// transforms (colliders, renderers) compare it to see whether to follow.
    std::uint64_t worldVersion() const { return worldVersion_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();
    std::vector<Transform*>& SiblingList();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f}; // cached with world_, same dirty flag
    mutable bool dirty_ = true;
    std::uint64_t worldVersion_ = 1;
};

/// The rotation whose +Z points along forward with +Y as near worldUp as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& worldUp = {0, 1, 0});
/// Euler degrees (pitch, yaw, roll) to a rotation, in the engine's order.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// A rotation to Euler degrees, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
/// An angle in degrees brought into (-180, 180].
float WrapAngle(float degrees);

} // namespace qm
