#pragma once
// The root of a hunting-ground map: which ground it is and where the player may stand.

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class HuntingGround : public Component {
public:
    std::string Name;                          ///< the ground's name (also its scene's name)
    int ID = 0;                                ///< MapID of the ground
    int UnlockedRank = 0;                      ///< the catalogue's rank of the ground
    std::vector<int> species;                  ///< CardType values of the species hunted here
    std::vector<Ref<GameObject>> firingPositions; ///< the stands the levels use, metres, facing their aim
};

} // namespace qm
