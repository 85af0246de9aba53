#pragma once
// Packs the procedural sprites into shared pages, so an interface draws from few textures
// and batches into few draw calls. Each sprite gets a 2-pixel border copied from its edges,
// so filtering at its edges never reads a neighbour.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "../Sprite.h"

namespace qm::detail {

class SpriteAtlas {
public:
    /// The shared atlas.
    static SpriteAtlas& Get();
    /// Copies an image into a page and returns a sprite of it (its own texture when larger
    /// than kLargestShared on a side).
    std::shared_ptr<Sprite> Add(const Texture& image, glm::vec4 border);
    /// Page size, pixels. A page costs its size in memory twice (here and the GPU's copy): the
    /// game's screens fill about half of kPageHeight - kGlyphRows, and one shelf of glyphs.
    static constexpr int kPageWidth = 2048, kPageHeight = 1536;
    /// The largest side, pixels, of an image that shares a page.
    static constexpr int kLargestShared = 256;
    /// The lower rows of the first page hold the font's glyphs, so text batches with sprites.
    static constexpr int kGlyphRows = 512;
    /// The first page (glyphs live in its rows from kPageHeight - kGlyphRows down).
    const std::shared_ptr<Texture>& firstPage();

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int x = 0, y = 0, shelf = 0;
    };
    Page& NewPage();
    std::vector<Page> pages_;
};

} // namespace qm::detail
