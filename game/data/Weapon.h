#pragma once
// A weapon of the catalogue, with its upgrade ladder and its profile values.

#include <string>
#include <vector>

#include "WeaponType.h"
#include "WeaponUpgrade.h"

namespace qm {

struct Weapon {
    std::string Name;                    ///< display name
    int ID = 0;                          ///< WeaponType value; names the icon and the profile keys
    std::string Description;             ///< carried by the file, not read
    int Price = 0;                       ///< cash price; 0 or less means owned from the start
    int UnlockedRank = 0;                ///< carried by the file, not read
    std::vector<WeaponUpgrade> Upgrades; ///< the ladder; entry n is the weapon at upgrade level n

    /// ID as a WeaponType.
    WeaponType Type() const { return static_cast<WeaponType>(ID); }
    /// "Weapon_" + the WeaponType member name: the stem of this weapon's profile keys.
    std::string GetName() const;
    /// Owned: free, or its purchase key holds 1.
    bool IsPurchased() const;
    /// Stores the purchase key as 1 or 0.
    void SetIsPurchased(bool value);
    /// The stored upgrade level (default 0), as stored.
    int UpgradeLevel() const;
    /// Stores the upgrade level clamped to 0..rungs-1.
    void SetUpgradeLevel(int value);
    /// The rung at UpgradeLevel (a stored level outside the ladder reads as the nearest rung).
    const WeaponUpgrade& CurrentUpgrade() const;
    /// The rung after the current one; at the top rung this is rung 0.
    const WeaponUpgrade& NextUpgrade() const;
    /// UpgradeLevel is below the top rung.
    bool HasUpgrade() const;
    /// "Classic", "Siver", "Gold", "Diamond" for levels 1..4; "Platinum" otherwise.
    std::string UpgradeStatus() const;
};

} // namespace qm
