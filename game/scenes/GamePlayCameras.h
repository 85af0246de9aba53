#pragma once
// Builds the mission's cinematic cameras: the intro panel (title, text, rewards, play button,
// night-vision hint; its layout is content/ui/intro.xml), the follow camera with its per-ground offsets and night-vision preview,
// the end pose, the bullet camera with the bullet, its three-style camera rig and blood, the
// letterbox panel over the bullet's flight. The screen fader is the application's.

#include <string>

namespace qm {

class GameController;
class Scene;

class GamePlayCameras {
public:
    /// Adds the cameras and their panels to the mission scene of controller. False, adding
    /// nothing and the reason to error (or the log when error is null), when the intro's
    /// layout cannot be used or lacks an element the intro needs.
    static bool Build(Scene& scene, GameController& controller, std::string* error = nullptr);
};

} // namespace qm
