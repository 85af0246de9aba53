#pragma once
// Builds the mission scene: the GameController and, per game mode, its levels with their
// player stands, animal markers and paths, held inactive until the controller picks one.

#include <vector>

#include "LevelRecord.h"

namespace qm {

class Scene;

class GamePlayScene {
public:
    /// The scene's registered name.
    static constexpr const char* kName = "GamePlay";
    /// Fills scene from the levels of every mode (index = mode).
    static void Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes);
};

} // namespace qm
