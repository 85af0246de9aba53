#pragma once
// The start-up scene: the game's name and its animated mark, the privacy gate's consent panel
// (first run), and the start-up loading screen that loads the selected ground's map and
// "MainMenu" on top of it. It also holds the lasting scene handler, which names a map scene
// after each hunting ground of the catalogue.

#include <vector>

namespace qm {

class Scene;
struct Data;

class StartUpScene {
public:
    /// The scene's name.
    static constexpr const char* kName = "StartUp";
    /// Seconds the loading screen waits before it loads: none, since it is drawn once in the
    /// frame the mark hands over, before the map's build.
    static constexpr float kLoadingDelay = 0.f;

    /// Fills the scene; the grounds of data name the maps.
    static void Build(Scene& scene, const Data& data);
};

} // namespace qm
