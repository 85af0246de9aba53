#pragma once
// Builds the mission's cinematic cameras: the intro panel (title, text, rewards, play button,
// night-vision hint; its layout is content/ui/intro.xml), the follow camera with its
// per-ground offsets and night-vision preview, the end pose, the bullet camera with the bullet, its three-style camera rig and blood, the
// letterbox panel over the bullet's flight. The screen fader is the application's.

#include <string>

namespace qm {

class ActionCamera;
class Scene;
class StartCamera;

class GamePlayCameras {
public:
    /// What was built, for the scene builder to wire.
    struct Parts {
        StartCamera* intro = nullptr;         ///< the intro and end camera
        ActionCamera* actionCamera = nullptr; ///< the bullet camera (null when not asked for)
    };
    /// Adds the cameras and their panels to the mission scene; the bullet camera only when
    /// bulletCamera is true. Nothing at all, with the reason added to error (or logged when
    /// error is null), when the intro's layout cannot be used or lacks an element the intro
    /// needs.
    static Parts Build(Scene& scene, bool bulletCamera = true, std::string* error = nullptr);
};

} // namespace qm
