#pragma once
// Builds the mission's touch HUD: the canvas with its panels, the controls under the thumbs,
// the scope overlay, the countdown, the zoom dial, and the thermal view on the view camera.

namespace qm {

class GameController;
class GameplayUI;
class Scene;

/// Builds the HUD canvas, its panels and the timer in the mission scene, registers them with
/// gc, and hooks the rifle's ammunition text and the view camera's thermal effect when the
/// rig is already built. Returns the HUD.
GameplayUI* BuildGamePlayHud(Scene& scene, GameController* gc);

} // namespace qm
