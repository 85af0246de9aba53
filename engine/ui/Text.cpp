/*
 * Turns tagged UTF-8 text into positioned glyph quads and draws them. DoLayout parses the text,
 * breaks it into lines, finds line heights and places glyphs; it works in scaled pixels with y up
 * and divides by the scale when storing results. Drawing uses layout_ while the preferred sizes
 * use measure_, so measuring leaves the drawn glyphs and the line count alone. A stored layout is
 * reused until one of its inputs or the font atlas generation changes.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/render/SpriteBatch.h>

#include "Canvas.h"
#include "FontFamily.h"
#include "RectTransform.h"
#include "detail/Affine2D.h"
#include "detail/RichText.h"

namespace qm {
namespace {

// One parsed character with its chosen face and pixel size; advance stays 0 until line breaking
// measures it.
struct Styled {
    detail::RichChar c;
    Font* font;
    int px;
    float advance = 0; // including kerning with the previous character of the line
};

// Leading bits tell the byte count and each further byte carries six bits: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Text::visibleText() const {
    std::string out;
    for (const auto& c : detail::ParseRichText(text_, richText, fontSize)) AppendUtf8(out, c.cp);
    return out;
}

float Text::Scale() const {
    const Canvas* c = rectTransform().canvas();
    return c ? c->scaleFactor() : 1.f;
}

float Text::preferredWidth() const {
    // Wrapping is off whatever the component's setting, so only line feeds end a line.
    DoLayout(measure_, rectTransform().rect(), Scale(), false, false);
    return measure_.maxLineWidth;
}

float Text::preferredHeight() const {
    DoLayout(measure_, rectTransform().rect(), Scale(), horizontalOverflow == HorizontalWrapMode::Wrap, false);
    return measure_.totalHeight;
}

int Text::lineCount() const { return layout_.lines; }

void Text::Layout(const Rect& rect, float scaleFactor) const {
    DoLayout(layout_, rect, scaleFactor, horizontalOverflow == HorizontalWrapMode::Wrap,
             verticalOverflow == VerticalWrapMode::Truncate);
}

void Text::DoLayout(LayoutCache& L, const Rect& rect, float scale, bool wrap, bool truncate) const {
    // Results are divided by the scale, so it must not reach zero.
    scale = std::max(scale, 1e-3f);
    const int size = std::clamp(fontSize, 1, 300);
    // Size 32 at scale 1.5 is rasterised at 48 pixels; size 300 at scale 1 is held at 256.
    const int px = std::clamp(int(std::lround(size * scale)), 4, 256);
    const HorizontalWrapMode hm = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    const VerticalWrapMode vm = truncate ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
    // Every setting that affects the result must be compared here and stored below, or a change to
    // it would leave the old layout in use. The generation is included because glyphs hold atlas
    // coordinates.
    if (L.valid && L.text == text_ && L.fontSize == size && L.pixelSize == px && L.style == fontStyle &&
        L.family == font.get() && L.alignment == alignment && L.h == hm && L.v == vm && L.rich == richText && L.lineSpacing == lineSpacing &&
        L.width == rect.width && L.height == rect.height && L.scale == scale && L.generation == Font::atlasGeneration()) {
        return;
    }
    L = LayoutCache{};
    L.text = text_, L.fontSize = size, L.pixelSize = px, L.style = fontStyle, L.family = font.get();
    L.alignment = alignment;
    L.h = hm, L.v = vm, L.rich = richText, L.lineSpacing = lineSpacing, L.width = rect.width, L.height = rect.height;
    L.scale = scale;

    // regular is the face for fontStyle and may itself be bold; bold serves characters tagged as
    // bold. A face the family lacks falls back to the built-in font.
    Font* regular = font ? font->Face(fontStyle) : nullptr;
    Font* bold = font ? font->Face(FontStyle::Bold) : nullptr;
    if (!regular) regular = Font::Get(fontStyle).get();
    if (!bold) bold = Font::Get(FontStyle::Bold).get();
    // The cache stays empty and invalid, so the next call tries again.
    if (!regular) return;
    std::vector<Styled> chars;
    for (const auto& c : detail::ParseRichText(text_, richText, size)) {
        Font* f = (c.bold && bold) ? bold : regular;
        chars.push_back({c, f, std::clamp(int(std::lround(px * c.sizeScale)), 4, 256)});
    }

    // Break into lines: [begin, end) ranges, widths without trailing spaces (pixels).
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // Without wrapping the limit is infinite, so the overflow test below never succeeds.
    const float maxW = wrap ? rect.width * scale : std::numeric_limits<float>::infinity();
    std::size_t begin = 0, i = 0;
    float pen = 0;
    std::size_t lastSpace = std::string::npos;
    // Trailing spaces are left out so that centred and right-aligned lines align by their visible
    // text. Advances in the range must already be set.
    auto widthOf = [&](std::size_t b, std::size_t e) {
        while (e > b && (chars[e - 1].c.cp == U' ' || chars[e - 1].c.cp == U'\n')) --e;
        float w = 0;
        for (std::size_t k = b; k < e; ++k) w += chars[k].advance;
        return w;
    };
    while (i < chars.size()) {
        Styled& s = chars[i];
        // The line feed belongs to neither line; one at the end of the text leaves an empty last
        // line.
        if (s.c.cp == U'\n') {
            lines.push_back({begin, i, widthOf(begin, i)});
            begin = ++i;
            pen = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const Font::Glyph& g = s.font->GetGlyph(s.c.cp, s.px);
        // The first character of a line takes no kerning. After a break the loop returns to the
        // new line's start and measures again, which drops kerning carried over from the previous
        // line.
        s.advance = g.advance + (i > begin ? s.font->Kerning(chars[i - 1].c.cp, s.c.cp, s.px) : 0.f);
        // Spaces may hang past the edge. Requiring i > begin puts at least one character on each
        // wrapped line, so the loop advances even at width 0.
        if (s.c.cp != U' ' && pen + s.advance > maxW && i > begin) {
            // With every character 10 wide and a limit of 45, "aa bb" overflows at the last b
            // (50): the line takes [0, 2) and the next starts at 3, skipping the space.
            if (lastSpace != std::string::npos && lastSpace >= begin) {
                lines.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
                begin = i = lastSpace + 1;
            } else { // one word longer than the line: break inside it
                lines.push_back({begin, i, widthOf(begin, i)});
                begin = i;
            }
            pen = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (s.c.cp == U' ') lastSpace = i;
        pen += s.advance;
        ++i;
    }
    // This runs for empty text too, so its preferred height is one line.
    lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});

    // Line heights from the largest size on each line.
    std::vector<float> heights, ascenders;
    float total = 0;
    for (const Line& ln : lines) {
        // Starting from the base size gives empty lines a height.
        float h = regular->LineHeight(px), a = regular->Ascender(px);
        for (std::size_t k = ln.begin; k < ln.end; ++k) {
            h = std::max(h, chars[k].font->LineHeight(chars[k].px));
            a = std::max(a, chars[k].font->Ascender(chars[k].px));
        }
        heights.push_back(h * lineSpacing);
        ascenders.push_back(a);
        total += h * lineSpacing;
    }
    for (const Line& ln : lines) L.maxLineWidth = std::max(L.maxLineWidth, ln.width / scale);
    L.totalHeight = total / scale;

    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so column 1, row 2.
    const int col = int(alignment) % 3, row = int(alignment) / 3;
    const float top = rect.yMax() * scale, bottom = rect.y * scale;
    // y is the top of the block: in a rect from 0 to 100 with total 40 it starts at 100, 70 or 40.
    float y = row == 0 ? top : row == 1 ? (top + bottom) * 0.5f + total * 0.5f : bottom + total;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& ln = lines[n];
        // Half a pixel of tolerance keeps a line that fits but for rounding. Dropped lines are not
        // counted in lines.
        if (truncate && y - heights[n] < bottom - 0.5f) break;
        const float baseline = std::round(y - ascenders[n]);
        float x = col == 0 ? rect.x * scale : col == 1 ? rect.center().x * scale - ln.width * 0.5f : rect.xMax() * scale - ln.width;
        x = std::round(x);
        for (std::size_t k = ln.begin; k < ln.end; ++k) {
            const Styled& s = chars[k];
            const Font::Glyph& g = s.font->GetGlyph(s.c.cp, s.px);
            // Glyphs without area, such as spaces, add no quad but still move x.
            if (g.valid && g.size.x > 0 && g.size.y > 0) {
                const float x0 = x + g.bearing.x, y1 = baseline + g.bearing.y;
                L.glyphs.push_back({Rect(x0 / scale, (y1 - g.size.y) / scale, g.size.x / scale, g.size.y / scale), g.uv, s.c.color});
            }
            x += s.advance;
        }
        y -= heights[n];
        ++L.lines;
    }
    L.generation = Font::atlasGeneration();
    L.valid = true;
}

void Text::Draw(const GraphicDrawContext& ctx) {
    const Color base = color() * ctx.tint;
    // Layout is skipped as well, so glyphs and lineCount keep their last values.
    if (base.a <= 0.f || text_.empty()) return;
    Layout(ctx.rect, ctx.scaleFactor);
    const auto& atlas = Font::atlas();
    // base.a already contains the tint's alpha, so a tagged colour is multiplied by the tint with
    // alpha 1 to avoid fading twice.
    for (const auto& g : layout_.glyphs) {
        // A tag's colour replaces the text colour; fades and tints still apply.
        const Color c = g.color ? Color(g.color->r, g.color->g, g.color->b, g.color->a * base.a) * ctx.tint.WithAlpha(1.f) : base;
        const glm::vec2 corners[4] = {detail::Apply(ctx.toScreen, {g.quad.x, g.quad.y}),
                                      detail::Apply(ctx.toScreen, {g.quad.xMax(), g.quad.y}),
                                      detail::Apply(ctx.toScreen, {g.quad.xMax(), g.quad.yMax()}),
                                      detail::Apply(ctx.toScreen, {g.quad.x, g.quad.yMax()})};
        // v grows downwards, so the lower corners take the larger v.
        const glm::vec2 uvs[4] = {{g.uv.x, g.uv.yMax()}, {g.uv.xMax(), g.uv.yMax()}, {g.uv.xMax(), g.uv.y}, {g.uv.x, g.uv.y}};
        ctx.batch.DrawQuad(corners, uvs, c, atlas);
    }
}

} // namespace qm
