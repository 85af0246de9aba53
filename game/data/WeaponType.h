#pragma once
// The weapons; the values name icons and profile keys.

#include <string>

namespace qm {

/// Identity of a weapon; the integer values are the file's.
enum class WeaponType : int { Pistol = 0, Rifle = 1, Sniper_1 = 2, Sniper_2 = 3, Sniper_3 = 4, Sniper_4 = 5, Sniper_5 = 6, Sniper_6 = 7 };

/// Number of weapon types.
inline constexpr int kWeaponTypeCount = 8;

/// The member name of a weapon type ("Sniper_1"); a value outside the enumeration gives its decimal digits.
std::string WeaponTypeName(int id);

} // namespace qm
