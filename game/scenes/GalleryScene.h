#pragma once
// Showcase scenes of the game's content, for looking at models and grounds and for
// screenshots: "gallery" (every species side by side with its name, and the rifle in each
// skin), "gallery-far" (the species seen from 50 m through a low zoom, as in the scope),
// "gallery-rifles" (the rifle in each skin and part set, close up) and "gallery-ground0" ..
// "gallery-ground3" (each hunting ground from its centre along its first open view). Each
// has its own camera; none is part of the game's flow.

#include <string>

namespace qm {

class Scene;
class SceneManager;

class GalleryScene {
public:
    /// Registers every gallery scene.
    static void Register(SceneManager& scenes);
    /// Builds the species line-up with labels and the rifles.
    static void BuildSpecies(Scene& scene, bool far);
    /// Builds the rifles close up.
    static void BuildRifles(Scene& scene);
    /// Builds ground `kind` (0..3) with a few of its animals along its first sight line.
    static void BuildGround(Scene& scene, int kind);
};

} // namespace qm
