/*
 * Forwards hits and queries from one collider to the AI above it, which Animal() finds on demand
 * and keeps. Damage and IsActionCamera both scale through HitDamage, so the predicted kill and the
 * damage applied agree.
 */
#include "BodyComponent.h"

#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>
#include <game/mission/GameController.h>

#include "AI.h"

namespace qm {

float BodyComponent::Factor(BodyPart part) {
    switch (part) {
    case BodyPart::Head: return 2.f;
    case BodyPart::Leg: return 0.1f;
    case BodyPart::Lungs:
    case BodyPart::Main: return 1.f;
    }
    return 1.f;
}

void BodyComponent::Start() { Animal(); }

AI* BodyComponent::Animal() {
    // Searched again while empty, so calls arriving before Start work too.
    if (!health) health = Ref<AI>(GetComponentInParent<AI>());
    return health.get();
}

void BodyComponent::Damage(float value, const glm::vec3& hitPoint) {
    if (AI* a = Animal()) a->Damage(HitDamage(value), hitPoint, currentPart);
}

float BodyComponent::HitDamage(float value) const { return value * Factor(currentPart); }

bool BodyComponent::IsAlive() {
    AI* a = Animal();
    return a && a->IsAlive;
}

bool BodyComponent::IsActionCamera(float damage) {
    AI* a = Animal();
    if (!a || !a->IsTarget) return false;
    // Has to run before the damage is applied: a hit of 60 on the head counts 120 and would kill
    // at 100 health, while on a leg it counts 6.
    if (a->Value - HitDamage(damage) > 0) return false;
    const GameController* gc = GameController::Instance();
    return gc && gc->IsActionCamera(currentPart);
}

int BodyComponent::ActionCameraIndex() {
    AI* a = Animal();
    return a ? a->ActionID : 0;
}

std::string BodyComponent::Name() {
    AI* a = Animal();
    return a ? a->Name : std::string();
}

glm::vec3 BodyComponent::getClosetBound(const glm::vec3& point) const {
    const Collider* c = GetComponent<Collider>();
    return c ? c->ClosestPoint(point) : point;
}

void BodyComponent::ActionCam(bool value) {
    if (AI* a = Animal()) a->OnActionCamera(value);
}

} // namespace qm
