#pragma once
// Builds the mission's cinematic cameras: the intro panel (title, text, rewards, play button,
// night-vision hint), the follow camera with its per-ground offsets and night-vision preview,
// the end pose, the bullet camera with the bullet, its three-style camera rig and blood, the
// letterbox panel over the bullet's flight. The screen fader is the application's.

namespace qm {

class GameController;
class Scene;

class GamePlayCameras {
public:
    /// Adds the cameras and their panels to the mission scene of controller.
    static void Build(Scene& scene, GameController& controller);
};

} // namespace qm
