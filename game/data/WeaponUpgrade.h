#pragma once
// One rung of a weapon's upgrade ladder.

namespace qm {

struct WeaponUpgrade {
    float Power = 0;        ///< damage scale of the weapon at this rung
    float Zoom = 0;         ///< zoom statistic at this rung
    float Accuracy = 0;     ///< accuracy statistic at this rung
    float ClipSize = 0;     ///< rounds per clip at this rung
    float InfraredTime = 0; ///< seconds of thermal view the weapon grants
    int Price = 0;          ///< cash paid to reach this rung
    int ID = 0;             ///< which visual part of the weapon model this rung adds
};

} // namespace qm
