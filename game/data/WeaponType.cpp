/*
 * Looks a weapon id up by position; the names become part of profile keys through Weapon::GetName,
 * so renaming one disconnects its stored purchase and level.
 */
#include "WeaponType.h"

#include <array>

namespace qm {

std::string WeaponTypeName(int id) {
    static constexpr std::array<const char*, kWeaponTypeCount> names{"Pistol", "Rifle", "Sniper_1", "Sniper_2",
                                                                     "Sniper_3", "Sniper_4", "Sniper_5", "Sniper_6"};
    if (id < 0 || id >= kWeaponTypeCount) return std::to_string(id);
    return names[static_cast<std::size_t>(id)];
}

} // namespace qm
