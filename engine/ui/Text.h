#pragma once
// A text in its rect: DejaVu Sans (regular or bold), aligned, wrapped at the rect's width,
// with rich-text tags (<color=...>, <b>, <size=...>) that change the style and are never
// drawn. Glyphs are rasterised at the on-screen pixel size, so text stays sharp.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Font.h"
#include "Graphic.h"

namespace qm {

class FontFamily;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    /// The text, UTF-8, with tags when richText is on.
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    /// Regular or bold.
    FontStyle fontStyle = FontStyle::Normal;
    /// The typeface (nullptr: the interface font, DejaVu Sans).
    std::shared_ptr<const FontFamily> font;
    /// Size in canvas units (1..300).
    int fontSize = 32;
    /// Where the block of lines sits in the rect.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap at the rect's width, or run past it.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Drop lines below the rect, or run past it (the default, so no text is ever hidden).
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    /// Reads tags; off shows them as typed.
    bool richText = true;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.f;

    /// The characters shown: the text with its tags taken out.
    std::string visibleText() const;
    /// Width of the text on one line per paragraph, canvas units.
    float preferredWidth() const;
    /// Height of the text wrapped at the rect's width, canvas units.
    float preferredHeight() const;
    /// Lines after wrapping at the rect's width (from the last layout).
    int lineCount() const;

    void Draw(const GraphicDrawContext& ctx) override;

    /// One laid-out glyph, canvas units in the rect's local space.
    struct PlacedGlyph {
        Rect quad;
        Rect uv;
        std::optional<Color> color;
    };
    /// The glyphs of the last layout (for tests and measuring).
    const std::vector<PlacedGlyph>& glyphs() const { return layout_.glyphs; }
    /// Lays the text out for a rect and a screen scale now (Draw does this when needed).
    void Layout(const Rect& rect, float scaleFactor) const;

private:
    struct LayoutCache {
        std::string text;
        int fontSize = 0, pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        const FontFamily* family = nullptr;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Overflow;
        bool rich = true;
        float lineSpacing = 1, width = -1, height = -1, scale = 0;
        std::uint64_t generation = 0;
        std::vector<PlacedGlyph> glyphs;
        int lines = 0;
        float maxLineWidth = 0, totalHeight = 0;
        bool valid = false;
    };
    float Scale() const;
    void DoLayout(LayoutCache& cache, const Rect& rect, float scaleFactor, bool wrap, bool truncate) const;

    std::string text_;
    mutable LayoutCache layout_, measure_;
};

} // namespace qm
