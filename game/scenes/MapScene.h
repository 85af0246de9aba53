#pragma once
// Builds the map scene of one hunting ground: a root object named after the ground holding
// its HuntingGround data and the firing positions its levels use.

#include <string>
#include <vector>

#include <game/data/Data.h>

#include "LevelRecord.h"

namespace qm {

class Scene;

class MapScene {
public:
    /// Fills scene with ground `id` of the catalogue; firing positions come from the levels given.
    static void Build(Scene& scene, int id, const Data& data, const std::vector<std::vector<LevelRecord>>& modes);
};

} // namespace qm
