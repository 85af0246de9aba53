#pragma once
// The "MainMenu" scene, loaded on top of the selected ground's map.

namespace qm {

class Scene;

class MainMenuScene {
public:
    /// The scene's name.
    static constexpr const char* kName = "MainMenu";

    /// Fills the scene.
    static void Build(Scene& scene);
    /// True in a frame in which the menu takes the player's input (the scene is up, no load
    /// runs and no loading screen covers it).
    static bool TakesInput();
};

} // namespace qm
