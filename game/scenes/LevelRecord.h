#pragma once
// One level of a level file: texts, rewards, time limit, the player's stand and the animals.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "AnimalRecord.h"

namespace qm {

struct LevelRecord {
    int Index = 0;                    ///< position in the mode
    int Ground = 0;                   ///< MapID of the hunting ground
    int Card = 0;                     ///< CardType of the species hunted
    std::string Title;                ///< mission title
    std::string Description;          ///< mission text
    int LevelXp = 50;                 ///< experience reward
    int CashReward = 100;             ///< cash reward
    int LevelTime = 0;                ///< time limit, seconds (0: none)
    glm::vec3 playerPosition{0.f};    ///< the player's stand, metres
    float playerYaw = 0;              ///< the player's heading, degrees
    float playerPitch = 0;            ///< the starting pitch, degrees (positive looks down)
    std::vector<AnimalRecord> animals; ///< the animals, in order
};

} // namespace qm
