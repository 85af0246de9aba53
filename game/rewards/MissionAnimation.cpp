/*
 * Interpolates the position and scale of each entry between a start and an end that the two
 * animation methods write; Update moves the entries whose animPlay is set. Awake has to run first,
 * since the way back leads to the firstPos it records.
 */
#include "MissionAnimation.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <engine/core/Time.h>

#include "detail/LocalPlace.h"

namespace qm {

void MissionAnimation::Awake() {
    for (Mission& m : mission) {
        if (GameObject* o = m.animObj.get()) m.firstPos = detail::LocalPosition(*o);
    }
}

// With id 2 of three entries, entry 2 goes to topPos, entry 1 to DownPos[0] and entry 3 to
// DownPos[1]; an entry without an object uses up no slot. Each slide begins at the current place,
// so a click during a slide causes no jump.
void MissionAnimation::MissionClickAnimation(int id) {
    std::size_t slot = 0;
    for (std::size_t i = 0; i < mission.size(); ++i) {
        Mission& m = mission[i];
        GameObject* o = m.animObj.get();
        if (!o) continue;
        m.startPos = detail::LocalPosition(*o);
        m.startScale = o->transform().localScale();
        const GameObject* place = nullptr;
        if (static_cast<int>(i) + 1 == id) place = topPos.get();
        else if (slot < DownPos.size()) place = DownPos[slot++].get();
        // An entry without a slot to go to stays where it is.
        m.endPos = place ? detail::LocalPosition(*place) : m.startPos;
        m.endScale = place ? place->transform().localScale() : m.startScale;
        m.animTime = 0.f;
        m.animPlay = true;
    }
}

void MissionAnimation::MisionBackAnimation() {
    for (Mission& m : mission) {
        GameObject* o = m.animObj.get();
        if (!o) continue;
        m.endPos = m.firstPos;
        m.startPos = detail::LocalPosition(*o);
        m.startScale = o->transform().localScale();
        m.endScale = glm::vec3(1.f);
        m.animTime = 0.f;
        m.animPlay = true;
    }
}

void MissionAnimation::Update() {
    for (Mission& m : mission) {
        if (!m.animPlay) continue;
        GameObject* o = m.animObj.get();
        if (!o) {
            m.animPlay = false;
            continue;
        }
        m.animTime += Time::fixedDeltaTime();
        // At speed 3 and a fixed step of 0.02, t grows by 0.06 a frame and the clamp holds it at 1
        // from frame 17.
        const float t = std::clamp(m.animTime * animationSpeed, 0.f, 1.f);
        const glm::vec3 p = m.startPos + (m.endPos - m.startPos) * t;
        detail::SetLocalPosition(*o, p);
        o->transform().SetLocalScale(m.startScale + (m.endScale - m.startScale) * t);
        const glm::vec3 d = p - m.endPos;
        if (glm::dot(d, d) < 1e-10f) {
            m.animTime = 0.f;
            m.animPlay = false;
        }
    }
}

} // namespace qm
