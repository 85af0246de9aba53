#pragma once
// Builds the mission's touch HUD from its layout (content/ui/hud.xml): the canvas with its
// panels, the controls under the thumbs, the scope overlay, the countdown, the zoom dial; and
// the thermal view on the view camera. The layout holds the look; this binds behaviour to the
// elements by name.

#include <string>

namespace qm {

class GameplayUI;
class Scene;

/// Builds the HUD canvas, its panels, the timer (on the HUD's object) and the zoom dial in the
/// mission scene, and hooks the rifle's ammunition text and the view camera's thermal effect
/// when the rig is already built. Returns the HUD; the scene builder wires it. nullptr when
/// its layout cannot be used or lacks an element the HUD needs, with the reason
/// ("ui/hud.xml:12: unknown sprite 'Rng'") added to error (or logged when error is null).
GameplayUI* BuildGamePlayHud(Scene& scene, std::string* error = nullptr);

} // namespace qm
