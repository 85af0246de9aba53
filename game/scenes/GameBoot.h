#pragma once
// Everything a run of the game needs before its first frame, shared by the game binary, the
// end-to-end tests and the benchmarks: input and interface systems, the null devices of a
// headless run, the game scenes, and the lasting sound player, screen fader, controller and
// ad services, wired to each other. The caller builds the platform first (app/: the stand-ins).

#include <memory>
#include <string>

namespace qm {

class Engine;
class Renderer;

class GameBoot {
public:
    /// Where the run reads and writes.
    struct Folders {
        std::string profile;  ///< the profile folder: analytics files and caches
        std::string content;  ///< the content folder (catalogue, level files)
        std::string sounds;   ///< the generated sound bank's folder
    };

    /// Adds input, the interface and the app lifecycle, sets the caches, registers the game
    /// scenes and creates the lasting services. Install the preference store and create the
    /// platform first.
    /// Destroy before the engine.
    GameBoot(Engine& engine, const Folders& folders);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    /// Adds the null sound device and the null renderer (width x height pixels); the renderer.
    static Renderer* AddHeadlessDevices(Engine& engine, int width, int height);

    /// Draws the adverts over every scene and lets the player watch or close them (windowed
    /// runs); without it the ad networks time their full-screen adverts themselves. False,
    /// logged, when the overlay's layout cannot be used.
    bool DrawAds();

    /// True when the game scenes were registered (the catalogue and the level files are usable).
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

} // namespace qm
