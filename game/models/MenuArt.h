#pragma once
// The menu's flat pictograms, drawn in code as white shapes on a clear ground so a layout can
// tint them: "MenuArt/Bolt" (energy), "Cash", "Bag" (store), "Film" (watch a video),
// "Crosshair" (damage, look speed), "Scope" (zoom), "Speaker", "Note" (music), "Gem" (graphics),
// "Paw" (a level of the path), "Grid" (more games), "Shield" (privacy), "Door" (exit), "UpDown"
// (inverted look). Each is drawn once, anti-aliased, and shared.

#include <memory>
#include <string>
#include <vector>

namespace qm {

class Texture;

class MenuArt {
public:
    /// Pixels along each side of a pictogram.
    static constexpr int kSize = 128;
    /// Every pictogram's full name ("MenuArt/Bolt", ...).
    static const std::vector<std::string>& Names();
    /// The pictogram of that full name, drawn on first use; nullptr for an unknown name.
    static std::shared_ptr<Texture> Get(const std::string& name);
};

} // namespace qm
