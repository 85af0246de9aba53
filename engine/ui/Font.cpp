/*
 * GetGlyph looks in the font's own cache and, on a miss, has FreeType render the glyph, then
 * copies it into a region of an atlas page shared by all fonts. When that region is full it is
 * cleared and its generation goes up; each font compares generations at its next lookup and drops
 * its stale glyphs. A face holds one pixel size at a time, so SetSize must run before glyphs,
 * metrics or kerning are read from it.
 */
#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <engine/core/Log.h>

#include "detail/SpriteAtlas.h"

namespace qm {
namespace {

// Glyphs live in the lower rows of the first sprite atlas page.
constexpr int kAtlasWidth = detail::SpriteAtlas::kPageWidth, kAtlasHeight = detail::SpriteAtlas::kPageHeight;
// First row given to glyphs; Reset and Place must not touch the rows before it.
constexpr int kRegionTop = kAtlasHeight - detail::SpriteAtlas::kGlyphRows;
constexpr int kPad = 1;

struct Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft)) {
            Log::Error("Font: FreeType did not start");
            ft = nullptr;
        }
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

// Lives as long as the program: fonts are shared statics too, so the library must outlive them.
Library& Lib() {
    static Library* lib = new Library();
    return *lib;
}

// The shared atlas: shelves of glyphs, cleared when full.
struct Atlas {
    std::shared_ptr<Texture> texture = detail::SpriteAtlas::Get().firstPage();
    int x = kPad, y = kRegionTop + kPad, shelf = 0;
    std::uint64_t generation = 1;

    void Reset() {
        const std::uint32_t clear = Color(1, 1, 1, 0).ToRGBA8(); // white, so filtering never darkens an edge
        texture->EditPixels32([clear](std::uint32_t* px, int stride) {
            std::fill(px + static_cast<std::size_t>(kRegionTop) * static_cast<std::size_t>(stride),
                      px + static_cast<std::size_t>(kAtlasHeight) * static_cast<std::size_t>(stride), clear);
        });
        x = kPad;
        y = kRegionTop + kPad;
        shelf = 0;
        // Tells every font that its cached uv rects now point at cleared pixels.
        ++generation;
    }
    // Finds room for w x h; false when the atlas is full.
    bool Place(int w, int h, int& ox, int& oy) {
        // Rejects what would not fit even an empty region; otherwise a too wide glyph would start
        // a new shelf and still run past the right edge.
        if (w + 2 * kPad > kAtlasWidth || h + 2 * kPad > kAtlasHeight - kRegionTop) return false;
        // A full row starts a new shelf below the tallest glyph of the last one. After a 10 x 12
        // glyph at x = 1, the next goes to x = 12; if it does not fit, y moves down by 12 + 1.
        if (x + w + kPad > kAtlasWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        if (y + h + kPad > kAtlasHeight) return false;
        ox = x;
        oy = y;
        x += w + kPad;
        shelf = std::max(shelf, h);
        return true;
    }
};

Atlas& TheAtlas() {
    static Atlas atlas = [] {
        Atlas a;
        a.Reset();
        // Reset has just raised the count to 2; the first clearing is not a change anyone must
        // react to.
        a.generation = 1;
        return a;
    }();
    return atlas;
}

// Size in the high 32 bits, character in the low 32: 'A' (0x41) at 16 pixels gives 0x1000000041.
std::uint64_t Key(char32_t cp, int px) { return (static_cast<std::uint64_t>(px) << 32) | cp; }

} // namespace

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (!Lib().ft) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(Lib().ft, path.c_str(), 0, &face)) {
        Log::Error("Font: cannot open '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->face_ = face;
    f->path_ = path;
    f->generation_ = TheAtlas().generation;
    return f;
}

std::shared_ptr<Font> Font::Get(FontStyle style) {
    // Each static is loaded once, so a failed load stays null and is not tried again.
    static std::shared_ptr<Font> regular = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    static std::shared_ptr<Font> bold = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return style == FontStyle::Bold ? (bold ? bold : regular) : regular;
}

const std::shared_ptr<Texture>& Font::atlas() { return TheAtlas().texture; }
std::uint64_t Font::atlasGeneration() { return TheAtlas().generation; }

// On failure currentSize_ keeps its old value, so the next call for that size tries again.
bool Font::SetSize(int px) {
    if (px == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(px))) return false;
    currentSize_ = px;
    return true;
}

// The returned reference survives later insertions but not a clearing of glyphs_, so use or copy
// the glyph before asking for another.
const Font::Glyph& Font::GetGlyph(char32_t cp, int px) {
    // Clamped before the key is built, so sizes 1 and 4 share one entry.
    px = std::clamp(px, 4, 256);
    Atlas& atlas = TheAtlas();
    if (generation_ != atlas.generation) {
        glyphs_.clear();
        generation_ = atlas.generation;
    }
    auto it = glyphs_.find(Key(cp, px));
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    auto* face = static_cast<FT_Face>(face_);
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (SetSize(px) && index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType counts in 64ths of a pixel here: 640 means 10 pixels.
        g.advance = float(slot->advance.x) / 64.f;
        g.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
        g.size = {float(bm.width), float(bm.rows)};
        g.valid = true;
        int ox = 0, oy = 0;
        // Blank glyphs such as a space have an empty bitmap: they take no atlas room but keep
        // their advance and stay valid.
        bool placed = bm.width > 0 && bm.rows > 0 && atlas.Place(int(bm.width), int(bm.rows), ox, oy);
        if (bm.width > 0 && bm.rows > 0 && !placed) {
            Log::Warning("Font: glyph atlas full; starting it afresh");
            atlas.Reset();
            glyphs_.clear();
            // Taking over the new generation now keeps the next call from throwing away the glyph
            // about to be cached.
            generation_ = atlas.generation;
            // A glyph taller than the whole region is left blank rather than written past it.
            placed = atlas.Place(int(bm.width), int(bm.rows), ox, oy);
        }
        if (placed) {
            atlas.texture->EditPixels32([&](std::uint32_t* pixels, int stride) {
                for (unsigned r = 0; r < bm.rows; ++r) {
                    std::uint32_t* row = pixels + static_cast<std::size_t>(oy + int(r)) * static_cast<std::size_t>(stride) + ox;
                    // Bitmap rows may be padded, so the step is the pitch, not the width.
                    const unsigned char* in = bm.buffer + r * static_cast<unsigned>(std::abs(bm.pitch));
                    // Coverage becomes the alpha of a white pixel, so 0x80 gives 0x80FFFFFF and
                    // the text colour can be multiplied in.
                    for (unsigned c = 0; c < bm.width; ++c) row[c] = 0x00FFFFFFu | (std::uint32_t(in[c]) << 24);
                }
            });
            const float sx = 1.f / kAtlasWidth, sy = 1.f / kAtlasHeight;
            g.uv = {ox * sx, oy * sy, bm.width * sx, bm.rows * sy};
        }
    } else if (index != 0 || cp == U' ') {
        g.valid = index != 0;
    }
    // Missing glyphs are cached too, which saves asking the face again.
    return glyphs_.emplace(Key(cp, px), g).first->second;
}

float Font::LineHeight(int px) {
    px = std::clamp(px, 4, 256);
    auto it = metrics_.find(px);
    if (it == metrics_.end()) {
        SetSize(px);
        const auto& m = static_cast<FT_Face>(face_)->size->metrics;
        // Also in 64ths of a pixel; FreeType's descender is normally negative, so the sign is
        // turned.
        it = metrics_.emplace(px, Metrics{m.height / 64.f, m.ascender / 64.f, -m.descender / 64.f}).first;
    }
    return it->second.line;
}

float Font::Ascender(int px) {
    // Called to fill metrics_; without it the lookup below would insert an entry of zeros.
    LineHeight(px);
    return metrics_[std::clamp(px, 4, 256)].ascender;
}

float Font::Descender(int px) {
    LineHeight(px);
    return metrics_[std::clamp(px, 4, 256)].descender;
}

float Font::Kerning(char32_t left, char32_t right, int px) {
    auto* face = static_cast<FT_Face>(face_);
    if (!FT_HAS_KERNING(face)) return 0.f;
    // Kerning is scaled to the face's current size, which another call may have changed.
    SetSize(std::clamp(px, 4, 256));
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return float(k.x) / 64.f;
}

} // namespace qm
