#pragma once
// The mission controller's view of the weapon selector (weaponselector implements it),
// handed to GameController::weaponSelector by the scene builder.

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
