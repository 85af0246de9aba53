/*
 * Keeps the physics world told of a collider's life and changes: enabling fetches the world and
 * marks the object, later edits mark it again.
 */
#include "Collider.h"

#include <engine/core/GameObject.h>

#include "PhysicsWorld.h"
#include "Rigidbody.h"

namespace qm {

Collider::~Collider() {
    // OnDisable leaves world_ set, so a disabled collider is still forgotten here.
    if (world_) world_->Forget(this);
}

bool Collider::Contains(const glm::vec3&) const { return false; }

void Collider::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody>();
        // A disabled body is passed over, letting an enabled one higher up win.
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->ObjectChanged(gameObject());
}

void Collider::OnDisable() {
    if (world_) world_->ObjectChanged(gameObject());
}

void Collider::ShapeChanged() {
    if (world_ && isActiveAndEnabled()) world_->ObjectChanged(gameObject());
}

} // namespace qm
