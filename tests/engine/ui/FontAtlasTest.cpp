// Glyphs in the shared atlas page: each one's pixels lie where its rectangle says, inside the
// glyph rows (never over the sprites above them), and a full region starts afresh.
#include <gtest/gtest.h>

#include <engine/render/Texture.h>
#include <engine/ui/Font.h>
#include <engine/ui/detail/SpriteAtlas.h>

namespace qm::test {
namespace {

using detail::SpriteAtlas;

// The glyph's coverage read back from the atlas at its rectangle.
int CoveredPixels(const Font::Glyph& g) {
    const Texture& t = *Font::atlas();
    const int x0 = static_cast<int>(g.uv.x * static_cast<float>(t.width()) + 0.5f);
    const int y0 = static_cast<int>(g.uv.y * static_cast<float>(t.height()) + 0.5f);
    int covered = 0;
    for (int y = 0; y < static_cast<int>(g.size.y); ++y)
        for (int x = 0; x < static_cast<int>(g.size.x); ++x)
            covered += (t.pixels32()[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x0 + x)] >> 24) > 0;
    return covered;
}

void ExpectInGlyphRows(const Font::Glyph& g, const char* what) {
    const float top = float(SpriteAtlas::kPageHeight - SpriteAtlas::kGlyphRows) / float(SpriteAtlas::kPageHeight);
    EXPECT_GE(g.uv.y, top) << what;
    EXPECT_LE(g.uv.y + g.uv.height, 1.f + 1e-6f) << what;
    EXPECT_LE(g.uv.x + g.uv.width, 1.f + 1e-6f) << what;
    EXPECT_NEAR(g.uv.width * float(SpriteAtlas::kPageWidth), g.size.x, 1e-2f) << what;
    EXPECT_NEAR(g.uv.height * float(SpriteAtlas::kPageHeight), g.size.y, 1e-2f) << what;
}

TEST(FontAtlas, GlyphsLieWhereTheirRectanglesSayAndAFullRegionStartsAfresh) {
    auto font = Font::Get();
    ASSERT_TRUE(font);
    ASSERT_EQ(Font::atlas()->width(), SpriteAtlas::kPageWidth);
    ASSERT_EQ(Font::atlas()->height(), SpriteAtlas::kPageHeight);
    for (int px : {12, 48, 256}) {
        const Font::Glyph& g = font->GetGlyph(U'W', px);
        ASSERT_TRUE(g.valid);
        ExpectInGlyphRows(g, "a fresh glyph");
        EXPECT_GT(CoveredPixels(g), static_cast<int>(g.size.x * g.size.y) / 8) << px;
    }
    // The largest glyphs of many letters fill the rows; the atlas clears and goes on.
    const std::uint64_t before = Font::atlasGeneration();
    for (char32_t c = U'A'; c <= U'Z' && Font::atlasGeneration() == before; ++c)
        for (int px = 200; px <= 256 && Font::atlasGeneration() == before; px += 8) font->GetGlyph(c, px);
    ASSERT_GT(Font::atlasGeneration(), before);
    const Font::Glyph& after = font->GetGlyph(U'M', 256);
    ExpectInGlyphRows(after, "a glyph after the reset");
    EXPECT_GT(CoveredPixels(after), static_cast<int>(after.size.x * after.size.y) / 8);
}

} // namespace
} // namespace qm::test
