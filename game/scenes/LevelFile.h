#pragma once
// Reads a mode's level file (resource "levels/mode<N>") into level records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LevelRecord.h"

namespace qm {

class LevelFile {
public:
    /// The most animals a level may place; the shipped levels hold at most a tenth of this,
    /// and a file asking for more is refused rather than left to stall the physics.
    static constexpr int kMaxAnimals = 64;
    /// The largest experience or cash reward a level may pay; the result screen adds it to the
    /// profile and multiplies the gold it makes, so a larger one could overflow (the shipped
    /// levels pay about a thousand).
    static constexpr int kMaxReward = 1'000'000;

    /// The resource name of a mode's levels.
    static std::string ResourceName(int mode);
    /// Reads the levels of a mode; nothing, with error set, when the file is missing or malformed.
    /// Every number must parse whole and lie in its range (the message names file, element and value).
    static std::optional<std::vector<LevelRecord>> Read(int mode, std::string* error = nullptr);
    /// Reads levels from a text.
    static std::optional<std::vector<LevelRecord>> ReadText(std::string_view xml, std::string* error = nullptr);
};

} // namespace qm
