#pragma once
// The species viewer of a scene (the result screen's, the menu's level screen's): every
// species' model on a small stage far above the map, on a layer only the stage's own camera
// draws, so the animal shows in a window of a screen and nowhere else.

#include <vector>

namespace qm {

class RectTransform;
class Scene;
class UICharacters;

class SpeciesViewer {
public:
    /// How high above the map the stage stands, metres.
    static constexpr float kHeight = 3000.f;

    /// Builds the viewer in scene: one model per species of the list (every species when it
    /// is empty), hidden until shown, the stage and its camera, which draws into window (set
    /// it later when the screen is built after).
    static UICharacters* Build(Scene& scene, RectTransform* window = nullptr, const std::vector<int>& species = {});
};

} // namespace qm
