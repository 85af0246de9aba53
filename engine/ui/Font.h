#pragma once
// A TrueType face read with FreeType. Glyphs are rasterised at the pixel size asked for into
// one shared atlas texture, so all text on screen batches together.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include <engine/render/Rect.h>
#include <engine/render/Texture.h>

namespace qm {

enum class FontStyle { Normal, Bold };

class Font {
public:
    /// One glyph at one pixel size.
    struct Glyph {
        Rect uv;                 ///< in the atlas, 0..1, v down
        glm::vec2 size{0.f};     ///< bitmap size, pixels
        glm::vec2 bearing{0.f};  ///< left and top of the bitmap from the pen on the baseline, pixels (y up)
        float advance = 0;       ///< pen advance, pixels
        bool valid = false;      ///< false when the face has no such glyph (drawn as nothing)
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The interface font (DejaVu Sans), regular or bold; nullptr (logged) when missing.
    static std::shared_ptr<Font> Get(FontStyle style = FontStyle::Normal);
    /// Loads a TrueType file; nullptr (logged) when it cannot.
    static std::shared_ptr<Font> Load(const std::string& path);

    /// A glyph at a pixel size (4..256), rasterised on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    /// Baseline-to-baseline distance, pixels.
    float LineHeight(int pixelSize);
    /// Height above the baseline, pixels.
    float Ascender(int pixelSize);
    /// Depth below the baseline, pixels (positive).
    float Descender(int pixelSize);
    /// Kerning between two glyphs, pixels.
    float Kerning(char32_t left, char32_t right, int pixelSize);

    /// The shared atlas all glyphs live in.
    static const std::shared_ptr<Texture>& atlas();
    /// Grows each time the atlas was cleared (layouts made before are stale).
    static std::uint64_t atlasGeneration();

private:
    Font() = default;
    bool SetSize(int pixelSize);

    void* face_ = nullptr; // FT_Face
    std::string path_;
    int currentSize_ = 0;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    struct Metrics {
        float line, ascender, descender;
    };
    std::unordered_map<int, Metrics> metrics_;
};

} // namespace qm
