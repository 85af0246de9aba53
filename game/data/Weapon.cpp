/*
 * Answers questions about a weapon's ownership, level and rungs from its profile keys and its
 * ladder. Nothing is cached: stored values are read through PlayerPrefs on each call, under keys
 * that start with GetName. Writes clamp the level to the ladder but reads only to the wider stored
 * range, so the rung getters clamp again before they index.
 */
#include "Weapon.h"

#include <algorithm>

#include <engine/prefs/PrefStore.h>

#include "StoredRange.h"
#include "WrapIndex.h"

namespace qm {

namespace {
// Stands in for a rung when the ladder is empty, with every field 0; being static, it can be
// returned by reference.
const WeaponUpgrade& NoRung() {
    static const WeaponUpgrade none{};
    return none;
}
} // namespace

std::string Weapon::GetName() const { return "Weapon_" + WeaponTypeName(ID); }

bool Weapon::IsPurchased() const { return Price <= 0 || PlayerPrefs::GetInt(GetName(), 0) == 1; }

void Weapon::SetIsPurchased(bool value) { PlayerPrefs::SetInt(GetName(), value ? 1 : 0); }

// Read within 0..kMaxUpgradeLevel, not the ladder: a level above the top rung has its own tier
// name, and a caller's "level + 1" must not overflow.
int Weapon::UpgradeLevel() const { return StoredInt(GetName() + "UpgradeLevel", 0, 0, kMaxUpgradeLevel); }

void Weapon::SetUpgradeLevel(int value) {
    // An empty ladder would give -1, and std::clamp needs its low bound not above its high one, so
    // top is held at 0 or more.
    const int top = std::max(0, static_cast<int>(Upgrades.size()) - 1);
    PlayerPrefs::SetInt(GetName() + "UpgradeLevel", std::clamp(value, 0, top));
}

const WeaponUpgrade& Weapon::CurrentUpgrade() const {
    if (Upgrades.empty()) return NoRung();
    const int top = static_cast<int>(Upgrades.size()) - 1;
    return Upgrades[static_cast<std::size_t>(std::clamp(UpgradeLevel(), 0, top))];
}

const WeaponUpgrade& Weapon::NextUpgrade() const {
    if (Upgrades.empty()) return NoRung();
    const int top = static_cast<int>(Upgrades.size()) - 1;
    // With five rungs, level 2 gives index 3, while level 4 gives 5, which WrapIndex brings back
    // to 0.
    const long long next = static_cast<long long>(std::clamp(UpgradeLevel(), 0, top)) + 1;
    return Upgrades[WrapIndex(next, Upgrades.size())];
}

// The cast precedes the subtraction: an empty ladder compares 0 < -1 and gives false, where an
// unsigned size minus 1 would wrap to a huge number.
bool Weapon::HasUpgrade() const { return UpgradeLevel() < static_cast<int>(Upgrades.size()) - 1; }

std::string Weapon::UpgradeStatus() const {
    switch (UpgradeLevel()) {
    case 1: return "Classic";
    case 2: return "Siver";
    case 3: return "Gold";
    case 4: return "Diamond";
    default: return "Platinum";
    }
}

} // namespace qm
