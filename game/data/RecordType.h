#pragma once
// What an achievement or a statistic counts. Both lists share the members; the first seven
// keep their stored numbers, the rest are the counts this game feeds from play.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// A counted kind of play.
enum class RecordType : int {
    Kill = 0,            ///< animals hunted, any species
    HeadShot = 1,        ///< kills made by a head hit
    Level = 2,           ///< levels completed (missions won)
    Mission = 3,         ///< missions played (the play button pressed)
    Sniper = 4,          ///< not fed in this game
    RockectLauncher = 5, ///< not fed in this game
    PerfectLand = 6,     ///< not fed in this game
    LungShot = 7,        ///< kills made by a lung hit
    LongestShot = 8,     ///< the farthest kill, metres; keeps the largest value, never a sum
    SpeciesKill = 9,     ///< kills of one species (the record names it)
};

/// The member name of a kind ("HeadShot"); decimal digits for a value outside.
std::string RecordTypeName(RecordType type);
/// The kind of a member name; nothing for another text.
std::optional<RecordType> RecordTypeOf(std::string_view name);

} // namespace qm
