#pragma once
// One ray of a shot where it met an animal's hit zone, as the rifle fired it.

#include <glm/vec3.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

struct Shot {
    float damage = 0;          ///< the weapon's damage, before the zone's factor
    glm::vec3 point{0.f};      ///< where the ray met the zone, world metres
    float distance = 0;        ///< from the firer to that point, metres
    Ref<GameObject> muzzle;    ///< where a bullet shown in flight leaves (empty: the player's eye)
};

} // namespace qm
