#pragma once
// The whole catalogue: species, grounds, weapons, store packs and game modes.

#include <vector>

#include "Card.h"
#include "Environment.h"
#include "Mode.h"
#include "Pack.h"
#include "Weapon.h"

namespace qm {

struct Data {
    std::vector<Card> Cards;               ///< every species
    std::vector<Environment> Environments; ///< every hunting ground; a level's MapID indexes it
    std::vector<Weapon> Weapons;           ///< every weapon
    std::vector<Pack> Packs;               ///< every store pack, in store order
    std::vector<Mode> Modes;               ///< every game mode; SelectedMode indexes it
};

} // namespace qm
