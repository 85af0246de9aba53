// Rects from anchors, and what images and texts draw.
#include <engine/render/SpriteBatch.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/ContentSizeFitter.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>

#include "UITestFixture.h"

namespace qm::test {
namespace {

// Builds small UI trees under the fixture's root, then compares the rectangles and the drawn
// geometry with numbers worked out by hand. Layout tests read screenRect() or send a point through
// Raycast; image and text tests call DrawOverlay into a SpriteBatch and measure its vertices, or
// read the glyphs a Text keeps after Layout. Coordinates grow rightwards and upwards. DrawOverlay
// adds to the batch it is given, so a batch must be new or cleared before a second measurement.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(UITest, AnchorsKeepChildrenInPlaceWhenTheScreenResizes) {
    RectTransform* panel = RectTransform::Create("Panel", root);
    panel->Stretch(20); // 20 units in from every edge
    RectTransform* corner = RectTransform::Create("Corner", panel);
    // The pivot is the corner's own top right, so the -10 offsets are measured from there. The
    // panel ends at 1900 x 1060, the corner at 1890 x 1050, and taking off 100 x 50 gives 1790,
    // 1000.
    corner->Place({1, 1}, {100, 50}, {-10, -10}, {1, 1}); // top right, 10 in
    RectTransform* bar = RectTransform::Create("Bar", panel);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // With the x anchors apart, sizeDelta.x is added to the parent's width: 1880 - 40 = 1840,
    // centred by the 0.5 pivot, so the bar starts at 20 + 20 = 40.
    bar->SetSizeDelta({-40, 30}); // full width less 20 each side, 30 high, on the bottom

    ExpectRect(panel->screenRect(), {20, 20, 1880, 1040});
    ExpectRect(corner->screenRect(), {1790, 1000, 100, 50});
    ExpectRect(bar->screenRect(), {40, 20, 1840, 30});

    // A wider phone: the canvas keeps its height scale (match 1) and grows wider.
    canvas->matchWidthOrHeight = 1.f;
    Screen::SetSize(2400, 1080);
    // The panel is now 2360 wide and ends at 2380. The corner keeps its 10 unit gap and its size,
    // so only its x changes: 2380 - 10 - 100 = 2270.
    ExpectRect(corner->screenRect(), {2270, 1000, 100, 50});
    ExpectRect(bar->screenRect(), {40, 20, 2320, 30});
    // Half the size: everything halves.
    Screen::SetSize(1200, 540);
    ExpectRect(corner->screenRect(), {1135, 500, 50, 25});

    // Offsets read back as set, and scale turns about the pivot.
    corner->SetOffsetMin({-300, -200});
    EXPECT_NEAR(corner->offsetMin().x, -300, 1e-3f);
    EXPECT_NEAR(corner->sizeDelta().x, 290, 1e-3f);
}

TEST_F(UITest, HitTestsFollowRotationAndScale) {
    RectTransform* r = Box("Turned", {500, 500}, {400, 40});
    r->transform().SetLocalEulerAngles({0, 0, 90}); // now tall and thin
    // Turned by 90 degrees, the 400 x 40 box covers y 300 to 700 but only x 480 to 520. A test
    // against the unrotated rectangle would get both of these points wrong.
    EXPECT_NE(ui->Raycast({500, 680}), nullptr);
    EXPECT_EQ(ui->Raycast({680, 500}), nullptr);
    r->transform().SetLocalEulerAngles({0, 0, 0});
    r->transform().SetLocalScale({0.5f, 1, 1});
    // Half scale about the centre leaves x 400 to 600, so 650 misses although it lies inside the
    // unscaled 300 to 700.
    EXPECT_EQ(ui->Raycast({650, 500}), nullptr);
    EXPECT_NE(ui->Raycast({590, 500}), nullptr);
}

// The box around everything an image drew.
Rect Drawn(const SpriteBatch& b) {
    // Without vertices the extremes below would keep their starting values and give an inside-out
    // rectangle.
    if (b.vertices().empty()) return {};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : b.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Rect::MinMax(lo, hi);
}

// Area of the drawn triangles, pixels.
float Area(const SpriteBatch& b) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < b.indices().size(); i += 3) {
        const glm::vec2 p = b.vertices()[b.indices()[i]].position, q = b.vertices()[b.indices()[i + 1]].position,
                        r = b.vertices()[b.indices()[i + 2]].position;
        // Half the cross product of two edges is the triangle's area; abs makes the winding
        // irrelevant. A 200 x 100 quad gives 10000 + 10000. Overlapping triangles count twice, so
        // drawing a part two times also shows up as a wrong area.
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST_F(UITest, FillAmountIsClampedAndNeverDrawsPastTheImage) {
    RectTransform* rt = Box("Bar", {500, 500}, {200, 100}); // 400..600 x 450..550
    auto* img = rt->gameObject().GetComponent<Image>();
    img->type = ImageType::Filled;
    img->SetSprite(SpriteFactory::RoundedRect(12));
    // expectAmount is the value after clamping to 0..1. An expectArea of 0 means the area is not
    // compared, either because nothing is drawn or because only the bounds are checked.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float expectAmount;
        float expectArea;
    };
    // Areas are shares of the full 200 x 100 = 20000: a quarter is 5000, a half turn 10000. The
    // sprite's rounded corners take nothing off, since the triangles are measured and not the
    // texture's coverage.
    const Case cases[] = {
        {FillMethod::Horizontal, Image::kOriginLeft, 1.7f, 1.f, 20000},
        {FillMethod::Horizontal, Image::kOriginRight, 0.25f, 0.25f, 5000},
        {FillMethod::Vertical, Image::kOriginTop, 3.f, 1.f, 20000},
        {FillMethod::Vertical, Image::kOriginBottom, -0.5f, 0.f, 0},
        {FillMethod::Radial360, Image::kRadialTop, 0.5f, 0.5f, 10000},
        {FillMethod::Radial360, Image::kRadialBottom, 1.2f, 1.f, 20000},
        {FillMethod::Radial360, Image::kRadialLeft, 0.125f, 0.125f, 0}, // area checked by bounds only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " amount " << c.amount);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.expectAmount);
        SpriteBatch batch;
        ui->DrawOverlay(batch);
        // A fill of zero must add no geometry at all, so there are no bounds to compare.
        if (c.expectAmount == 0) {
            EXPECT_TRUE(batch.empty());
            continue;
        }
        const Rect d = Drawn(batch);
        EXPECT_GE(d.x, 400 - 0.01f);
        EXPECT_GE(d.y, 450 - 0.01f);
        EXPECT_LE(d.xMax(), 600 + 0.01f);
        EXPECT_LE(d.yMax(), 550 + 0.01f);
        if (c.expectArea > 0) {
            EXPECT_NEAR(Area(batch), c.expectArea, 1.f);
        }
    }
    // NaN fails both comparisons of an ordinary clamp and could pass through it. The last case
    // left the amount at 0.125, so reading 0 proves that NaN was turned into 0 and not just
    // ignored.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.f);
}

TEST_F(UITest, SlicedImageKeepsItsCornersAndNativeSizeUsesTheSprite) {
    RectTransform* rt = Box("Panel", {500, 500}, {300, 200});
    auto* img = rt->gameObject().GetComponent<Image>();
    img->SetSprite(SpriteFactory::RoundedRect(20));
    img->type = ImageType::Sliced;
    SpriteBatch batch;
    ui->DrawOverlay(batch);
    // Nine patches, each of two triangles with six indices: 54 in all.
    EXPECT_EQ(batch.indices().size(), 9u * 6u);
    ExpectRect(Drawn(batch), {350, 400, 300, 200});
    img->SetNativeSize();
    // The native size comes from the sprite, 44 x 44, and replaces the 300 x 200 set above.
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(44, 44));
}

// Both anchors sit at the parent's centre, so sizeDelta is the label's real size and its local
// rect is centred on zero.
Text* MakeText(RectTransform* parent, const std::string& s, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create("Label", parent);
    rt->Place({0.5f, 0.5f}, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(s);
    return t;
}

// Counts bytes other than spaces, which matches the glyph count only for single-line ASCII text.
int Visible(const std::string& s) {
    int n = 0;
    for (char c : s) n += c != ' ';
    return n;
}

TEST_F(UITest, RichTextTagsChangeColourAndAreNeverDrawn) {
    Text* t = MakeText(root, "You Got <color=\"green\">1000</color> Cash", {1000, 100});
    EXPECT_EQ(t->visibleText(), "You Got 1000 Cash");
    SpriteBatch batch;
    ui->DrawOverlay(batch);
    // Spaces produce no glyph: 3 + 3 + 4 + 4 = 14 glyphs here, and six indices for each of them
    // below.
    ASSERT_EQ(static_cast<int>(t->glyphs().size()), Visible("You Got 1000 Cash"));
    int green = 0;
    for (const auto& g : t->glyphs()) green += g.color.has_value();
    // Only glyphs inside the colour tag carry a colour of their own: the four digits of 1000.
    EXPECT_EQ(green, 4);
    EXPECT_EQ(batch.indices().size(), t->glyphs().size() * 6);

    // In the last case the opening tag stays as text because its value is unknown, while the
    // closing tag is still removed.
    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {
        {"<b>Bold</b> <color=#FF0000>red</color>", "Bold red"},
        {"<size=40>Big</size>", "Big"},
        {"a < b and c>d", "a < b and c>d"},                // not tags
        {"<color=nosuchcolour>x</color>", "<color=nosuchcolour>x"}, // unknown value: shown
    };
    for (const auto& c : cases) {
        t->SetText(c.in);
        EXPECT_EQ(t->visibleText(), c.shown) << c.in;
    }
    t->richText = false;
    t->SetText("<b>x</b>");
    EXPECT_EQ(t->visibleText(), "<b>x</b>");
}

TEST_F(UITest, TextWrapsAlignsAndFitsItsContent) {
    Text* t = MakeText(root, "one two three four five six seven", {200, 50});
    t->fontSize = 30;
    t->Layout(t->rectTransform().rect(), 1.f);
    EXPECT_GT(t->lineCount(), 2);
    // Glyph quads are in the label's local space, where the 200 wide rect runs from -100 to 100;
    // one unit of slack is allowed.
    for (const auto& g : t->glyphs()) EXPECT_LE(g.quad.xMax(), 100.f + 1.f); // inside the 200 wide rect
    const float wide = t->preferredWidth();
    // The preferred width is that of the unwrapped text, so it exceeds the 200 the lines were just
    // wrapped to.
    EXPECT_GT(wide, 300.f);

    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->alignment = TextAnchor::MiddleRight;
    t->SetText("short");
    t->Layout(t->rectTransform().rect(), 1.f);
    EXPECT_EQ(t->lineCount(), 1);
    float right = -1e9f;
    for (const auto& g : t->glyphs()) right = std::max(right, g.quad.xMax());
    EXPECT_NEAR(right, 100.f, 4.f);

    auto* fit = t->gameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    t->SetText("a much longer label than before");
    // The fitter gets a frame and a draw before the size is read. Overflow is still set from
    // above, so the text stays on one line and the box widens from 200 to past 300.
    engine.RunFrames(1);
    SpriteBatch batch;
    ui->DrawOverlay(batch);
    EXPECT_NEAR(t->rectTransform().sizeDelta().x, t->preferredWidth(), 0.01f);
    EXPECT_GT(t->rectTransform().sizeDelta().x, 300.f);
    EXPECT_NEAR(t->rectTransform().sizeDelta().y, t->preferredHeight(), 0.01f);
}

TEST_F(UITest, CanvasGroupAlphaFadesAWholePanelAndTruncateDropsLines) {
    RectTransform* panel = Box("Panel", {500, 500}, {300, 300});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    Box("Child", {0, 0}, {50, 50}, panel);
    group->SetAlpha(0.5f);
    SpriteBatch batch;
    ui->DrawOverlay(batch);
    // Two plain images of four vertices each. The child has no group of its own, so its alpha can
    // only come from the panel's.
    ASSERT_EQ(batch.vertices().size(), 8u);
    for (const auto& v : batch.vertices()) EXPECT_NEAR(float(v.color >> 24) / 255.f, 0.5f, 0.01f);
    group->SetAlpha(-3.f);
    EXPECT_EQ(group->alpha(), 0.f);
    // Without clearing, the eight vertices of the first draw would still be there and hide that
    // alpha 0 draws nothing.
    batch.Clear();
    ui->DrawOverlay(batch);
    EXPECT_TRUE(batch.empty());

    Text* t = MakeText(root, "line one\nline two\nline three", {400, 45});
    t->fontSize = 30;
    t->verticalOverflow = VerticalWrapMode::Truncate;
    t->Layout(t->rectTransform().rect(), 1.f);
    // One line of size 30 fits into a height of 45 and two do not, so the second and third are
    // dropped.
    EXPECT_EQ(t->lineCount(), 1);
}

} // namespace
} // namespace qm::test
