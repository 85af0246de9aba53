/*
 * Converts between record kinds and their names through one table of pairs, scanned from the front
 * in both directions. Pairs are matched by content, not position, so their order is free; a kind
 * without a pair prints as digits and cannot be found by name.
 */
#include "RecordType.h"

#include <array>
#include <utility>

namespace qm {

namespace {

// Goals::Parse matches the type attribute against these exact spellings, so changing one makes
// content that uses it fail to load.
constexpr std::array<std::pair<RecordType, std::string_view>, 10> kNames{{
    {RecordType::Kill, "Kill"},
    {RecordType::HeadShot, "HeadShot"},
    {RecordType::Level, "Level"},
    {RecordType::Mission, "Mission"},
    {RecordType::Sniper, "Sniper"},
    {RecordType::RockectLauncher, "RockectLauncher"},
    {RecordType::PerfectLand, "PerfectLand"},
    {RecordType::LungShot, "LungShot"},
    {RecordType::LongestShot, "LongestShot"},
    {RecordType::SpeciesKill, "SpeciesKill"},
}};

} // namespace

std::string RecordTypeName(RecordType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return std::string(name);
    return std::to_string(static_cast<int>(type));
}

std::optional<RecordType> RecordTypeOf(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

} // namespace qm
