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
    /// The resource name of a mode's levels.
    static std::string ResourceName(int mode);
    /// Reads the levels of a mode; nothing, with error set, when the file is missing or malformed.
    static std::optional<std::vector<LevelRecord>> Read(int mode, std::string* error = nullptr);
    /// Reads levels from a text.
    static std::optional<std::vector<LevelRecord>> ReadText(std::string_view xml, std::string* error = nullptr);
};

} // namespace qm
