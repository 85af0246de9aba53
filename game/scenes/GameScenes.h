#pragma once
// Registers the game's scenes ("GamePlay", "MainMenu" and one map per hunting ground, named after it)
// and starts a mission straight from the command line.

#include <string>

namespace qm {

class SceneManager;

class GameScenes {
public:
    /// Sets the content folder and registers every game scene. Returns false, with a logged
    /// message naming the fault, when the catalogue or the level data cannot be used.
    static bool Register(SceneManager& scenes, const std::string& contentRoot);
    /// Creates the persistent controller if needed, loads the selected level's ground as the
    /// single scene and "MainMenu" on top of it. False, with a logged message, when the
    /// catalogue is unusable or the scenes are not registered.
    static bool StartMenu(SceneManager& scenes);
    /// Creates the persistent controller if needed, selects mode and level (wrapped into the
    /// catalogue), loads the level's ground as the single scene and "GamePlay" on top of it.
    /// Returns false, with a logged message, when the catalogue or level data is unusable.
    static bool StartMission(SceneManager& scenes, int mode, int level);
};

} // namespace qm
