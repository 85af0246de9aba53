/*
 * Keeps each object's local pose as the source of truth and works out its world matrix and
 * rotation only when they are read. Local setters mark the subtree dirty; world setters convert
 * their value through the parent and then call the local setters. Hierarchy edits work on one
 * sibling list, which is the parent's children or, for a root, the scene's roots. Reparenting
 * joins both halves: it reads the world pose, relinks, then writes the pose back.
 */
#include "Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "GameObject.h"
#include "Scene.h"

namespace qm {

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
float Positive(float deg) {
    float a = std::fmod(deg, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle would otherwise come out as almost 360: -0.00001 plus 360 lands past
    // 359.9999 and becomes 0.
    if (a >= 360.f - 1e-4f) a = 0.f;
    return a;
}
} // namespace

glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    auto M = [&](int r, int c) { return m[c][r]; };
    // With rotation = yaw * pitch * roll, this element is minus the sine of the pitch. Rounding
    // can carry it just past 1, where asin would give NaN, hence the clamp.
    const float sx = std::clamp(-M(1, 2), -1.f, 1.f);
    float x = std::asin(sx), y, z;
    // Close to straight up or down, yaw and roll turn about the same axis and cannot be told
    // apart. The other branch puts the whole turn in yaw: pitch 90, yaw 30, roll 10 reads back as
    // (90, 20, 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0;
    }
    return {Positive(glm::degrees(x)), Positive(glm::degrees(y)), Positive(glm::degrees(z))};
}

// 190 becomes -170, while -180 becomes 180 because the lower bound is excluded.
float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a <= -180.f) a += 360.f;
    if (a > 180.f) a -= 360.f;
    return a;
}

void Transform::MarkDirty() {
    // Shared by all transforms, so one transform's versions rise in uneven steps: compare them for
    // change, not to count changes.
    static std::uint64_t counter = 1;
    // Invariant: a dirty transform has only dirty descendants, so the walk stops early.
    if (dirty_) {
        worldVersion_ = ++counter;
        return;
    }
    dirty_ = true;
    worldVersion_ = ++counter;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalised on each write, so rounding from repeated products, as in Rotate, does not build
    // up.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
        if (parent_) {
            // This call must come before the next line: it also refreshes the parent's
            // worldRotation_. Cleaning ancestors first keeps the invariant that MarkDirty relies
            // on.
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    // The parent's inverse matrix turns the world point into the parent's space, where
    // localPosition_ is measured.
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}

glm::quat Transform::rotation() const {
    localToWorldMatrix(); // brings the cached rotation up to date with the matrix
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the local part is the parent's inverse times q.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorldMatrix();
    // Column lengths carry no sign, so an axis mirrored with scale -2 reads as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& dir) {
    if (glm::length(dir) < 1e-6f) return;
    LookAt(position() + dir);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// Unlike TransformDirection this applies scale: under a uniform scale of 2, a unit vector comes
// back with length 2. The w of 0 leaves out the translation.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // Only rotation is applied to a Self delta, so the object's scale does not change the distance
    // moved.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
    const glm::quat r = EulerToQuat(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's current axes; on the left, as in the
        // other branch, about the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, then adds the point back: 90 degrees about +Y through the
    // origin takes (1, 0, 0) to (0, 0, -1). The next line turns the object itself by the same
    // amount.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& worldUp) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 up = worldUp;
    // When forward is nearly parallel to up, their cross product has almost no length to
    // normalise. For a look straight up or down with the default worldUp, +Z takes its place.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(up, f)); // left-handed: right = up x forward
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f)); // columns are the world images of +X, +Y, +Z
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    SetRotation(LookRotation(f, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Takes one name per level and never returns this transform itself, so an empty path gives
// nullptr. "Arm/" finds the same object as "Arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            // The first match in sibling order is final: if two children are named Arm and only
            // the second has a Hand, "Arm/Hand" finds nothing.
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_.name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform without a parent must have an owner that is in a scene.
std::vector<Transform*>& Transform::SiblingList() {
    if (parent_) return parent_->children_;
    return owner_.scene()->roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The range is taken after the removal, so index is the final place: in A, B, C, moving A to 2
    // gives B, C, A. SetAsLastSibling passes one more than that and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    // Fetched before parent_ is cleared; afterwards SiblingList would return the scene's roots
    // instead.
    auto& list = SiblingList();
    std::erase(list, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    Scene* fromScene = owner_.scene();
    Scene* toScene = newParent ? newParent->owner_.scene() : fromScene;
    DetachFromParent();
    if (toScene != fromScene) fromScene->MoveObjectTree(owner_, *toScene);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        toScene->roots_.push_back(this);
    }
    if (keepWorld) {
        dirty_ = false; // force a full re-mark below
        SetPosition(wp);
        SetRotation(wr);
        if (parent_) {
            const glm::vec3 ps = parent_->lossyScale();
            // Dividing by the parent's scale keeps the world size: 2 under a parent of 4 gives
            // 0.5. An axis where the parent's scale is 0 takes the world value undivided.
            SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
        } else {
            SetLocalScale(ws);
        }
    }
    // Runs with or without keepWorld; without it the local values stay and the world pose follows
    // the new parent. Clearing the flag lets MarkDirty reach the children again after the setters
    // above.
    dirty_ = false;
    MarkDirty();
    // Called last, when the links and the pose are final.
    owner_.OnParentChanged();
}

} // namespace qm
