#pragma once
// Builds the mission's touch HUD: the canvas with its panels, the controls under the thumbs,
// the scope overlay, the countdown, the zoom dial, and the thermal view on the view camera.

namespace qm {

class GameplayUI;
class Scene;

/// Builds the HUD canvas, its panels, the timer (on the HUD's object) and the zoom dial in the
/// mission scene, and hooks the rifle's ammunition text and the view camera's thermal effect
/// when the rig is already built. Returns the HUD; the scene builder wires it.
GameplayUI* BuildGamePlayHud(Scene& scene);

} // namespace qm
