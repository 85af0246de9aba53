#pragma once
// Registers the game's scenes (the start-up scene, "MainMenu", "GamePlay" and one map per
// hunting ground, named after it) and opens the game at its start, at the menu or straight
// in a mission. Every way in goes through the lasting scene handler, so the map it loads is
// the one the loading screens find later.

#include <string>

namespace qm {

class Controller;
class SceneHandler;
class SceneManager;
struct Data;

class GameScenes {
public:
    /// Sets the content folder and registers every game scene. Returns false, with a logged
    /// message naming the fault, when the catalogue or the level data cannot be used.
    static bool Register(SceneManager& scenes, const std::string& contentRoot);
    /// Creates the persistent controller if needed, selects mode and level (wrapped into the
    /// catalogue), and loads "GamePlay" on the level's ground: the ground's map as the single
    /// scene when it is not loaded, else the map stays and the interface scenes on it go.
    /// Returns false, with a logged message, when the catalogue or level data is unusable.
    static bool StartMission(SceneManager& scenes, int mode, int level);
    /// Loads the start-up scene as the single scene (the whole game from its beginning).
    static bool StartGame(SceneManager& scenes);
    /// Opens the menu: the selected ground's map (kept when loaded) and "MainMenu" on it.
    static bool OpenMenu(SceneManager& scenes);
    /// The lasting scene handler, made (with a map per ground of the catalogue) when there is none.
    static SceneHandler& Handler(const Data& data);

private:
    static bool OnSelectedMap(SceneManager& scenes, Controller& c, const std::string& interfaceScene);
};

} // namespace qm
