#pragma once
// Builds the main menu scene "MainMenu", loaded over the selected ground's map: the menu
// canvas (content/ui/menu/: the chrome and one layout per screen) with its hub, a camera on
// a rise over the selected level's stand that frames the map beneath, and the menu's message
// box handed to the controller.

#include <vector>

#include "LevelRecord.h"

namespace qm {

class Scene;

class MainMenuScene {
public:
    /// The scene's registered name.
    static constexpr const char* kName = "MainMenu";

    /// Fills scene; the level records (index = mode) place the camera. Fails the scene's
    /// build, naming every layout or part that is missing, when the menu cannot be whole.
    static void Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes);
    /// True in a frame in which the menu takes the player's input: its opening is done, no
    /// load runs and no loading screen covers it.
    static bool TakesInput();
};

} // namespace qm
