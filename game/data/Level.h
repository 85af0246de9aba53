#pragma once
// One level of a game mode in the catalogue.

#include <string>

namespace qm {

struct Level {
    std::string Name; ///< label of the level (not shown)
    int MapID = 0;    ///< index of the level's hunting ground in the catalogue's Environments
    int Card = 0;     ///< CardType of the species hunted in it
};

} // namespace qm
