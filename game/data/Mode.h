#pragma once
// A game mode of the catalogue: its ordered levels.

#include <string>
#include <vector>

#include "Level.h"

namespace qm {

struct Mode {
    std::string Name;          ///< display name of the mode
    std::vector<Level> Levels; ///< levels in play order; never empty in a valid catalogue
};

} // namespace qm
