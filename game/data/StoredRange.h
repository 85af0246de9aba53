#pragma once
// Stored numbers are read through the range their use allows. A damaged or edited profile may
// hold any 32-bit value, and the game adds to, multiplies and indexes with what it reads; the
// bounds sit far above anything play can reach, so an honest profile reads unchanged.

#include <algorithm>
#include <string_view>

#include <engine/prefs/PrefStore.h>

namespace qm {

/// Largest amount a stored value reads as (money, energy, experience, level progress, counts),
/// of either sign where the value may go negative. Catalogue prices and pack values are held to
/// the same bound, so one of them added to or taken from a stored amount stays within int.
inline constexpr int kMaxStoredAmount = 1'000'000'000;
/// Highest damage or zoom upgrade level a stored value reads as: the next level's price
/// (level × 200 gold) stays far inside int, and so does any magnification or range made from it.
inline constexpr int kMaxUpgradeLevel = 1'000'000;
/// Highest rank a stored value reads as: its requirement (rank × 124 + 100) stays within int.
inline constexpr int kMaxRank = 10'000'000;

/// The int stored under key (fallback when missing), brought into lo..hi.
inline int StoredInt(std::string_view key, int fallback, int lo, int hi) {
    return std::clamp(PlayerPrefs::GetInt(key, fallback), lo, hi);
}

/// The int stored under key when it lies in lo..hi, else fallback: for values that name
/// something (a weapon), where a nearby value would mean another thing.
inline int StoredChoice(std::string_view key, int fallback, int lo, int hi) {
    const int v = PlayerPrefs::GetInt(key, fallback);
    return v >= lo && v <= hi ? v : fallback;
}

} // namespace qm
