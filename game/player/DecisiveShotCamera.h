#pragma once
// The rifle's view of the bullet camera (ActionCamera implements it): the shot that decides
// the mission is handed to it instead of landing at once. The scene builder hands it to the
// shot ray (raycastfire::actionCamera).

#include <game/mission/MissionBulletCamera.h>

#include "Shot.h"

namespace qm {

class BodyComponent;

class DecisiveShotCamera : public MissionBulletCamera {
public:
    /// Takes the decisive shot: the zone's animal is frozen, and the shot's damage lands when
    /// the bullet arrives. Ignored once a bullet has flown this mission.
    virtual void Arm(BodyComponent& zone, const Shot& shot) = 0;
};

} // namespace qm
