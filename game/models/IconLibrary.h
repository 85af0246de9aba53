#pragma once
// The pictures of the species and the weapons, drawn from their models: "CardIcons/<Name>"
// ("CardIcons/Deer") and "Weapons/<ID>" ("Weapons/2" for Sniper_1). Each icon is rasterised
// on the CPU (flat shading, the models' vertex colours, a three-quarter view on a clear
// background), so it is the same on every device and needs no window; drawn icons are kept
// in memory and, when a cache folder is set, as PNG files named after the icon and a digest
// of its model, so a changed model is drawn afresh. The files are written off the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/models/ModelDesc.h"

namespace qm {

class Texture;

class IconLibrary {
public:
    /// Side of every icon, pixels.
    static constexpr int kSize = 256;
    /// Every icon name the library draws: the eleven species, then the eight weapons.
    static const std::vector<std::string>& Names();
    /// The icon of that name, drawn on first use (or read from the cache folder); nullptr
    /// (logged once) for a name the library does not know.
    static std::shared_ptr<Texture> Get(const std::string& name);
    /// Draws every icon that is not cached yet (start-up), so later lookups are instant or
    /// a file read; with a cache folder the icons are then not held in memory.
    static void Prepare();
    /// Forgets the icons held in memory (the cache files stay).
    static void Clear();
    /// Waits until every cache file asked for so far is written (or has failed, logged).
    static void FinishWrites();
    /// Folder the PNG files are kept in (empty: memory only).
    static const std::string& CacheFolder();
    static void SetCacheFolder(std::string folder);
    /// The model an icon is drawn from; false for an unknown name.
    static bool ModelFor(const std::string& name, ModelDesc& out);
    /// Rasterises a model into a square picture of `size` pixels, seen from `yaw` degrees
    /// about +Y (0: from the model's left side) and `pitch` degrees above; parts of other
    /// part sets than `partSet` are left out (-1 draws every set).
    static std::shared_ptr<Texture> Render(const ModelDesc& model, int size, float yaw = -35.f, float pitch = 15.f,
                                           int partSet = -1);
};

}  // namespace qm
