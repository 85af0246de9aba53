#pragma once
// Builds the map scene of one hunting ground: a root object named after the ground holding
// its HuntingGround data and the firing positions its levels use.

#include <string>
#include <vector>

#include "LevelRecord.h"

namespace qm {

class Scene;

class MapScene {
public:
    /// Fills scene with ground `id` named `name`; firing positions come from the levels given.
    static void Build(Scene& scene, int id, const std::string& name, const std::vector<std::vector<LevelRecord>>& modes);
};

} // namespace qm
