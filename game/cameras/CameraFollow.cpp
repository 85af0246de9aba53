/*
 * Places a camera beside a target and lets it drift there. SetTarget chooses the offset for the
 * selected ground, enlarges it by species and sets the pose at once; LateUpdate then eases the
 * position toward target plus offset and leaves the rotation alone.
 */
#include "CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <game/data/CardType.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>

namespace qm {

int CameraFollow::AnimalIndex() const {
    Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return 0;
    const auto card = static_cast<CardType>(c->getCurrentLevel().Card);
    if (card == CardType::Elephant) return 1;
    if (card == CardType::Dinosaur) return 2;
    return 0;
}

int CameraFollow::EnvironmentID() const {
    Controller* c = Controller::Instance();
    return c && c->HasCatalogue() ? c->selectedEnvironment() : 0;
}

void CameraFollow::SetTarget(GameObject* temp) {
    target = Ref<GameObject>(temp);
    if (temp) {
        float yaw = 0;
        if (!Offsets.empty()) {
            const Offset& o = Offsets[WrapIndex(EnvironmentID(), Offsets.size())];
            offset = o.Value;
            yaw = o.Angle;
        }
        const Transform& t = temp->transform();
        Transform& me = transform();
        me.SetPosition(t.position() + offset);
        me.LookAt(t.position() + t.up());
        // Keeps the pitch from LookAt but replaces the yaw with the ground's angle and removes
        // roll. The pitch comes from the offset before it is enlarged below.
        me.SetLocalEulerAngles({me.localEulerAngles().x, yaw, 0.f});

        const int big = AnimalIndex();
        if (big > 0) offset *= 1.5f;
        // An offset height of 2 becomes 3 for an elephant and 2 * 1.5 + 1.6 = 4.6 for a dinosaur.
        if (big == 2) offset.y += 1.6f;
        me.SetPosition(t.position() + offset);
    }
    gameObject().SetActive(true);
}

void CameraFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    // The phase advances half a radian per second, so one sway takes about 12.6 s.
    tempAngle += dt * 0.5f;
    const float s = std::sin(tempAngle);
    const glm::vec3 desired = t->transform().position() + offset + glm::vec3(s / 3.f, 0.f, s / 6.f);
    const float k = std::clamp(dt * smoothSpeed, 0.f, 1.f);
    transform().SetPosition(glm::mix(transform().position(), desired, k));
}

} // namespace qm
