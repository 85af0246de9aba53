#pragma once
// What the mission controller reads from the weapon selector, which derives from this and
// registers itself as GameController::weaponSelector when it is created.

#include <engine/core/Component.h>

namespace qm {

class MissionWeaponSelector : public Component {
public:
    /// The scope is raised.
    virtual bool IsAim() const = 0;
    /// An animal is under the aim.
    virtual bool IsEnemy() const = 0;
};

} // namespace qm
