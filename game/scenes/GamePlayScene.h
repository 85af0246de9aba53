#pragma once
// Builds the mission scene: the GameController and, per game mode, its levels with their
// player stands, animal markers and paths, held inactive until the controller picks one; the
// cameras, the player rig and the HUD; then hands the controller its services, once.

#include <functional>
#include <vector>

#include <game/mission/GameController.h>

#include "LevelRecord.h"

namespace qm {

class Scene;

class GamePlayScene {
public:
    /// The scene's registered name.
    static constexpr const char* kName = "GamePlay";

    /// Which parts the scene gets; the game builds them all. What is left out is skipped where
    /// it would be called, or stood in for by `extra`.
    struct Parts {
        bool rig = true;          ///< the player rig (required: left out, `extra` must give one)
        bool cameras = true;      ///< the intro and end camera (without: the game starts at once)
        bool bulletCamera = true; ///< the bullet camera (without: decisive shots land at once)
        bool hud = true;          ///< the HUD with its timer, zoom dial and result panel
        bool lessons = true;      ///< the first missions' lessons on the HUD (content/tutorials.xml)
        /// Builds more into the scene and may fill services, just before the controller is wired.
        std::function<void(Scene&, GameController::Services&)> extra;
    };

    /// Fills scene from the levels of every mode (index = mode). Fails the scene's build,
    /// naming the service, when a required one is missing.
    static void Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes, const Parts& parts);
    /// The whole mission scene.
    static void Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes) { Build(scene, modes, Parts{}); }
};

} // namespace qm
