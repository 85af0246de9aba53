/*
 * Packs images left to right on shelves, each as tall as its tallest image, and starts a new page
 * when the last one has no room. Only the last page is ever filled; gaps on earlier shelves and
 * pages are not used again. An image too large to share goes around the pages into a texture of
 * its own.
 */
#include "SpriteAtlas.h"

#include <algorithm>

namespace qm::detail {
namespace {
constexpr int kWidth = SpriteAtlas::kPageWidth, kHeight = SpriteAtlas::kPageHeight;
constexpr int kPad = 2;
} // namespace

SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::Page& SpriteAtlas::NewPage() {
    Page p;
    p.texture = Texture::Create(kWidth, kHeight);
    p.texture->SetName("SpriteAtlas" + std::to_string(pages_.size()));
    pages_.push_back(p);
    return pages_.back();
}

const std::shared_ptr<Texture>& SpriteAtlas::firstPage() {
    if (pages_.empty()) NewPage();
    return pages_.front().texture;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Texture& image, glm::vec4 border) {
    const int w = image.width(), h = image.height();
    // A page costs 12 MB, and as much again in the GPU's copy: a sprite too large to share one
    // well (the scope's 512 and 1024 px rings would open a second page) gets its own texture.
    if (w > kLargestShared || h > kLargestShared) {
        auto own = Texture::Create(w, h);
        own->SetPixels32(image.pixels32());
        return Sprite::Create(own, border);
    }
    firstPage();
    Page* page = &pages_.back();
    // Also moves the page's cursor to a new shelf when the row is full. A 256-pixel image takes
    // 260 with its padding, so seven fill 1820 of 2048 and the eighth starts a shelf.
    auto fits = [&](Page& p) {
        const int limit = &p == &pages_.front() ? kHeight - kGlyphRows : kHeight;
        if (p.x + w + 2 * kPad > kWidth) {
            p.x = 0;
            p.y += p.shelf;
            p.shelf = 0;
        }
        return p.y + h + 2 * kPad <= limit;
    };
    if (!fits(*page)) {
        // NewPage may move the vector's elements, so page must be taken again from its result.
        page = &NewPage();
        fits(*page);
    }
    const int ox = page->x + kPad, oy = page->y + kPad;
    Texture& t = *page->texture;
    t.EditPixels32([&](std::uint32_t* dst, int stride) {
        const std::uint32_t* src = image.pixels32().data();
        for (int y = -kPad; y < h + kPad; ++y) {
            // Clamping repeats the first and last rows into the padding above and below; the loops
            // over x do the same at the sides.
            const std::uint32_t* in = src + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w);
            std::uint32_t* out = dst + static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(stride) + ox;
            for (int x = -kPad; x < 0; ++x) out[x] = in[0];
            std::copy(in, in + w, out);
            for (int x = w; x < w + kPad; ++x) out[x] = in[w - 1];
        }
    });
    page->x += w + 2 * kPad;
    page->shelf = std::max(page->shelf, h + 2 * kPad);
    // The sprite's rectangle leaves the padding out.
    return Sprite::Create(page->texture, Rect(float(ox), float(oy), float(w), float(h)), border);
}

} // namespace qm::detail
