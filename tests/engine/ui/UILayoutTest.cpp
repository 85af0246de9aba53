// Screens from layout files: what a file builds, what a theme lends, templates made by code,
// the lookups by name, and the faults a file can have, each named with its file and line.
#include <cstdint>
#include <string>
#include <vector>

#include <engine/core/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/ContentSizeFitter.h>
#include <engine/ui/FontFamily.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>
#include <engine/ui/UILayout.h>
#include <engine/ui/UISprites.h>

#include "UITestFixture.h"

namespace qm::test {
namespace {

// Reads short layout and theme texts, builds the accepted ones in the fixture's scene, and
// compares the resulting components and error strings with what was written. Read records a
// failure for a refused text and returns an empty layout, so the test can go on; FaultOf is its
// mirror for texts that must be refused. A theme is read first and passed by pointer to the layout
// that borrows its names. Failed lookups add to the view's error list, which is why ok() is
// checked after the lookups that should succeed.
UILayout Read(const std::string& text, const UILayout* theme = nullptr) {
    std::string error;
    auto layout = UILayout::Parse(text, "t.xml", theme, error);
    EXPECT_TRUE(layout) << error;
    return layout ? *layout : *UILayout::Parse("<layout/>", "empty.xml", nullptr, error);
}

// The expectation does not stop the test. If a text reads by mistake, the returned string is empty
// unless Parse wrote to it, so the caller's search for a message fails too.
std::string FaultOf(const std::string& text, const UILayout* theme = nullptr) {
    std::string error;
    auto layout = UILayout::Parse(text, "t.xml", theme, error);
    EXPECT_FALSE(layout) << "read without a fault: " << text;
    return error;
}

// Both axes are compared even if the first differs. A failure is reported at these lines and not
// at the caller's, so the test's name is the first clue to which vector was wrong.
void ExpectVec(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// Each check below pairs with an attribute in this one text, so a number changed in the text needs
// its partner changed further down.
TEST_F(UITest, LayoutBuildsEveryKindAsWritten) {
    const UILayout layout = Read(R"L(<layout name="Screen" sorting-order="7" match="1">
  <rect name="Panel" anchor="0 1" pivot="0 1" size="600 400" pos="40 -30" rotation="15" scale="2 1">
    <image name="Back" stretch="10 20 30 40" sprite="RoundedRect(20)" type="sliced" color="#FF000080"/>
    <image name="Gauge" size="100" sprite="Ring(64, 0.2)" type="filled" fill-method="radial" fill-origin="top" fill-amount="0.25"/>
    <text name="Title" anchor-min="0 1" anchor-max="1 1" size="0 60" text="Hello" font="Mono" font-size="40"
          font-style="bold" align="middle-right" color="rgba(0, 1, 0, 0.5)" fit="height" wrap="false"/>
    <text name="Rich"><![CDATA[You got <color=#FFD54F>10</color> gold]]></text>
    <button name="Go" size="200 80" interactable="false"/>
    <canvas-group name="Fading" alpha="0.4" blocks-raycasts="false"/>
    <blocker name="Shield" stretch="0" active="false"/>
    <scroll name="List" size="300 200" horizontal="false" content="Rows">
      <rect name="Rows" anchor-min="0 1" anchor-max="1 1" pivot="0.5 1" size="0 900"/>
    </scroll>
  </rect>
</layout>)L");
    // BuildCanvas makes a canvas object of its own in the scene, whereas BuildInto, used by the
    // later tests, puts the elements under an existing rect. The layout's name, sorting order and
    // match value therefore show up on this new root.
    UIView view = layout.BuildCanvas(*scene);
    ASSERT_TRUE(view.ok()) << view.error();
    GameObject* canvasObject = view.rootObject();
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_EQ(canvasObject->name(), "Screen");
    EXPECT_FALSE(canvasObject->activeSelf()) << "left for the caller to wake";
    EXPECT_EQ(canvasObject->GetComponent<Canvas>()->sortingOrder, 7);
    EXPECT_EQ(canvasObject->GetComponent<Canvas>()->matchWidthOrHeight, 1.f);

    RectTransform* panel = view.Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The single attribute anchor="0 1" sets both anchors to the same point. With the anchors
    // together, the written size is the sizeDelta itself, 600 by 400.
    ExpectVec(panel->anchorMin(), {0, 1});
    ExpectVec(panel->anchorMax(), {0, 1});
    ExpectVec(panel->pivot(), {0, 1});
    ExpectVec(panel->sizeDelta(), {600, 400});
    ExpectVec(panel->anchoredPosition(), {40, -30});
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 15.f, 1e-3f);
    EXPECT_NEAR(panel->transform().localScale().x, 2.f, 1e-6f);

    RectTransform* back = view.Find("Back");
    // The stretch values are insets in the order left, bottom, right, top. The first two become
    // offsetMin as they stand; the last two are negated for offsetMax, since that corner moves
    // inwards: 30 40 gives -30 -40.
    ExpectVec(back->offsetMin(), {10, 20});
    ExpectVec(back->offsetMax(), {-30, -40});
    auto* backImage = view.Get<Image>("Back");
    // This relies on the factory's answers for equal arguments comparing equal, so the layout's
    // sprite and the one asked for here must match.
    EXPECT_EQ(backImage->sprite(), SpriteFactory::RoundedRect(20));
    EXPECT_EQ(backImage->type, ImageType::Sliced);
    // The fourth hex pair is alpha: 0x80 is 128, so the result is 128 / 255, about 0.502 and not
    // exactly one half.
    EXPECT_NEAR(backImage->color().a, 128.f / 255.f, 1e-6f);
    EXPECT_FALSE(backImage->raycastTarget) << "decoration lets drags through";

    auto* gauge = view.Get<Image>("Gauge");
    // The word "top" is resolved against the fill method, hence the radial constant. The same word
    // with a filled image that names no method is refused in the fault cases below.
    EXPECT_EQ(gauge->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(gauge->fillOrigin, Image::kRadialTop);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.25f);

    auto* title = view.Get<Text>("Title");
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->fontSize, 40);
    EXPECT_EQ(title->fontStyle, FontStyle::Bold);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    ASSERT_NE(title->font, nullptr);
    EXPECT_EQ(title->font->name(), "Mono");
    EXPECT_EQ(title->color(), Color(0, 1, 0, 0.5f));
    // fit="height" adds a fitter to the text's own object and drives the vertical axis only; the
    // width still comes from the anchors.
    auto* fit = view.Get<ContentSizeFitter>("Title");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->verticalFit, FitMode::PreferredSize);
    EXPECT_EQ(fit->horizontalFit, FitMode::Unconstrained);
    // CDATA keeps the XML reader from taking the colour tag for an element, so the tag reaches the
    // text as markup. visibleText then leaves it out and keeps the 10.
    EXPECT_EQ(view.Get<Text>("Rich")->visibleText(), "You got 10 gold");

    auto* go = view.Get<Button>("Go");
    EXPECT_FALSE(go->interactable());
    EXPECT_TRUE(view.Get<Image>("Go")->raycastTarget) << "controls catch pointers";
    EXPECT_FLOAT_EQ(view.Get<CanvasGroup>("Fading")->alpha(), 0.4f);
    EXPECT_FALSE(view.Get<CanvasGroup>("Fading")->blocksRaycasts);
    auto* shield = view.Get<Image>("Shield");
    EXPECT_TRUE(shield->raycastTarget);
    // A blocker is an Image with a clear colour: nothing is seen, yet it still takes pointers.
    EXPECT_EQ(shield->color(), Color::clear());
    // The element was found by name although it is inactive, so lookups do not skip sleeping
    // objects.
    EXPECT_FALSE(shield->gameObject().activeSelf());
    auto* list = view.Get<ScrollRect>("List");
    // The content attribute names a child of the scroll, and the path form List/Rows finds the
    // same rect.
    EXPECT_EQ(list->content(), view.Find("List/Rows"));
    EXPECT_FALSE(list->horizontal);
    EXPECT_NE(view.Get<RectMask2D>("List"), nullptr);
    // Asked a second time because any of the lookups above could have added an error since the
    // first check.
    EXPECT_TRUE(view.ok()) << view.error();
}

// Follows names through several steps: Shade is Ink at half alpha, the Panel sprite takes Ink as
// an argument, and the template uses both the sprite and the Label style. The layout then refers
// to these names without defining any of them.
TEST_F(UITest, ThemeLendsColoursStylesAndTemplates) {
    const UILayout theme = Read(R"L(<theme>
  <color name="Ink" value="#F4F1E8"/>
  <color name="Shade" value="Ink@0.5"/>
  <sprite name="Panel" value="GradientPanel(Ink, black, 12)"/>
  <style name="Label" font-style="bold" color="Ink" font-size="30"/>
  <style name="Big" base="Label" font-size="60"/>
  <template name="Chip">
    <image sprite="Panel" type="sliced" stretch="0">
      <text name="Label" style="Label" stretch="0"/>
    </image>
  </template>
</theme>)L");
    // Attributes apply in the order base style, style, element. Big takes bold and Ink from Label
    // and turns 30 into 60; Heading then swaps Ink for Shade, and Small turns 60 into 20.
    const UILayout layout = Read(R"L(<layout>
  <text name="Heading" style="Big" color="Shade" text="Hi"/>
  <text name="Small" style="Big" font-size="20"/>
  <use template="Chip" name="Ammo" anchor="1 0" size="230 90" pos="-10 20" color="red">
    <set path="Label" text="12 / 12"/>
    <image name="Badge" size="20"/>
  </use>
</layout>)L",
                                 &theme);
    UIView view = layout.BuildInto(*root);
    auto* heading = view.Get<Text>("Heading");
    EXPECT_EQ(heading->fontSize, 60) << "a style's own attributes come after its base's";
    EXPECT_EQ(heading->fontStyle, FontStyle::Bold);
    EXPECT_EQ(heading->color(), Color::Hex(0xF4F1E8).WithAlpha(0.5f));
    EXPECT_EQ(view.Get<Text>("Small")->fontSize, 20) << "the element's attributes come after its styles";

    RectTransform* ammo = view.Find("Ammo");
    ASSERT_NE(ammo, nullptr);
    ExpectVec(ammo->sizeDelta(), {230, 90}); // a size at the use replaces the template's stretch
    ExpectVec(ammo->anchorMin(), {1, 0});
    // Attributes on the use element land on the template's root, here the image, while set reaches
    // a descendant by its path inside the template. The root also takes the new name, so the label
    // is found as Ammo/Label.
    EXPECT_EQ(view.Get<Image>("Ammo")->color(), Color::red());
    EXPECT_EQ(view.Get<Image>("Ammo")->sprite(), SpriteFactory::GradientPanel(Color::Hex(0xF4F1E8), Color::black(), 12));
    EXPECT_EQ(view.Get<Text>("Ammo/Label")->text(), "12 / 12");
    // Index 0 is the template's Label, so the Badge added at the use comes at index 1.
    EXPECT_EQ(ammo->transform().GetChild(1)->gameObject().name(), "Badge") << "children follow the template's own";
    // The layout itself answers for names that only the theme defines, so code holding the layout
    // need not hold the theme to look them up.
    EXPECT_EQ(layout.FindColor("Ink"), Color::Hex(0xF4F1E8));
    EXPECT_TRUE(layout.HasTemplate("Chip"));
    EXPECT_TRUE(view.ok()) << view.error();
}

// BuildInto places the row, and the loop then stamps three copies of the template beneath it. The
// point is which view a name is searched in: a copy's own view or the whole screen's.
TEST_F(UITest, TemplatesAreMadeByCodeAndSearchedPerInstance) {
    const UILayout layout = Read(R"L(<layout>
  <template name="Card">
    <image size="200 100" sprite="White">
      <text name="Title" stretch="0"/>
      <image name="Lock" size="20" active="false"/>
    </image>
  </template>
  <rect name="Row" stretch="0"/>
</layout>)L");
    UIView screen = layout.BuildInto(*root);
    RectTransform* row = screen.Find("Row");
    ASSERT_NE(row, nullptr);
    std::vector<Text*> titles;
    for (int i = 0; i < 3; ++i) {
        // The last argument names the copy's root. Without distinct names, paths such as
        // Card1/Title could not tell the copies apart.
        UIView card = layout.Instantiate("Card", *row, "Card" + std::to_string(i));
        ASSERT_NE(card.root(), nullptr);
        // Cards are 200 wide and sit at 0, 220 and 440, which leaves 20 units between them.
        card.root()->SetAnchoredPosition({220.f * i, 0});
        // The search covers this copy only, so Title stays unambiguous however many cards already
        // stand in the row.
        Text* t = card.Get<Text>("Title");
        ASSERT_NE(t, nullptr) << card.error();
        t->SetText("Level " + std::to_string(i + 1));
        titles.push_back(t);
    }
    EXPECT_NE(titles[0], titles[1]);
    // The screen's view was made before the cards, so this lookup has to see objects added after
    // the build. Card1 is the copy made with i = 1, hence Level 2.
    EXPECT_EQ(screen.Get<Text>("Card1/Title")->text(), "Level 2");
    // Three cards now hold a Title: the plain name no longer says which.
    EXPECT_EQ(screen.Find("Title"), nullptr);
    EXPECT_NE(screen.error().find("more than one element 'Title'"), std::string::npos) << screen.error();

    // The request comes from code and not from a place in the file, so the message carries the
    // file's name but no line.
    UIView none = layout.Instantiate("Crate", *row);
    EXPECT_EQ(none.root(), nullptr);
    EXPECT_EQ(none.error(), "t.xml: no template 'Crate'");
}

TEST_F(UITest, LookupsSayWhatIsMissingAndWhere) {
    const UILayout layout = Read("<layout>\n  <rect name=\"Panel\">\n    <image name=\"Icon\"/>\n  </rect>\n</layout>");
    UIView view = layout.BuildInto(*root);
    EXPECT_EQ(view.Find("Panel/Icon")->gameObject().name(), "Icon");
    EXPECT_TRUE(view.ok());
    // Here the element exists and only the component is missing, so the message can give the
    // element's line. The next two lookups find no element at all and can name only the file.
    EXPECT_EQ(view.Get<Text>("Icon"), nullptr);
    EXPECT_EQ(view.Find("Fire"), nullptr);
    EXPECT_EQ(view.Find("Panel/Fire"), nullptr);
    // Four lookups were made and one succeeded, so three errors are expected. The assertion stops
    // the test before a shorter list is indexed.
    ASSERT_EQ(view.errors().size(), 3u);
    EXPECT_EQ(view.errors()[0], "t.xml:3: element 'Icon' has no Text");
    EXPECT_EQ(view.errors()[1], "t.xml: no element 'Fire'");
    EXPECT_EQ(view.errors()[2], "t.xml: no element 'Fire' under 'Panel' (looking for 'Panel/Fire')");
    // Code that uses a view can add its own complaint to the same list; the file name is put in
    // front for it.
    view.Fail("the scope needs a Body");
    EXPECT_EQ(view.errors().back(), "t.xml: the scope needs a Body");
}

// A plain TEST is enough because Parse itself must refuse each text, so no engine or canvas is
// needed.
TEST(UILayoutFaults, EachNamesFileLineAndWhat) {
    // T8 alone would expand to 65536 copies of the first rect, well past the limit of 20000, from
    // a very short text. No use stands outside a template, so the limit has to be met while the
    // templates are being read.
    const std::string bomb = [] {
        // Each template holds four of the one before: 4^8 elements.
        std::string t = "<layout>\n<template name=\"T0\"><rect/></template>\n";
        for (int i = 1; i <= 8; ++i) {
            t.append("<template name=\"T").append(std::to_string(i)).append("\"><rect>");
            for (int k = 0; k < 4; ++k) t.append("<use template=\"T").append(std::to_string(i - 1)).append("\"/>");
            t += "</rect></template>\n";
        }
        return t + "</layout>";
    }();
    // Sixty levels exceed the limit of 48. The tags are balanced, so the refusal must come from
    // the depth and not from malformed XML.
    const std::string deep = [] {
        std::string t = "<layout>";
        for (int i = 0; i < 60; ++i) t += "<rect>";
        for (int i = 0; i < 60; ++i) t += "</rect>";
        return t + "</layout>";
    }();
    // The fault is a fragment of the expected message, so a case may leave out the position or the
    // end of a long list.
    struct Case {
        std::string text;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"<layout><imgae/></layout>", "t.xml:1: unknown element kind 'imgae'"},
        {"<layout>\n  <image sprite=\"Rng(4)\"/>\n</layout>", "t.xml:2: unknown sprite 'Rng'"},
        {"<layout>\n\n  <text font=\"Comic\"/>\n</layout>", "t.xml:3: unknown font 'Comic'"},
        {"<layout><image color=\"Inc\"/></layout>", "t.xml:1: unknown colour 'Inc'"},
        {"<layout><image sprite=\"VerticalGradient(red, Inc)\"/></layout>", "t.xml:1: unknown colour 'Inc'"},
        {"<layout><image style=\"Nope\"/></layout>", "t.xml:1: unknown style 'Nope'"},
        {"<layout><use template=\"Nope\"/></layout>", "t.xml:1: unknown template 'Nope'"},
        {"<layout><image colr=\"red\"/></layout>", "t.xml:1: unknown attribute 'colr' on <image>"},
        {"<layout><image font-size=\"3\"/></layout>", "t.xml:1: image elements do not take 'font-size'"},
        {"<layout><image sprite=\"Icon(Smile)\"/></layout>", "t.xml:1: unknown icon 'Smile'"},
        {"<layout><image sprite=\"Ring(5000)\"/></layout>", "t.xml:1: Ring size 5000 is outside 4..1024"},
        {"<layout><image sprite=\"Circle(12\"/></layout>", "t.xml:1: sprite 'Circle(12' has unbalanced brackets"},
        {"<layout><image size=\"wide\"/></layout>", "t.xml:1: 'size' wants one or two numbers within ±100000, not 'wide'"},
        {"<layout><image pos=\"1e9 0\"/></layout>", "t.xml:1: 'pos' wants one or two numbers within ±100000, not '1e9 0'"},
        {"<layout><image fill-amount=\"nan\"/></layout>", "t.xml:1: 'fill-amount' wants a number in 0..1, not 'nan'"},
        {"<layout><text align=\"centre\"/></layout>", "t.xml:1: 'align' wants one of upper-left"},
        {"<layout>\n<image>\n</layout>", "t.xml:3: not well-formed XML"},
        {"", "t.xml:1: not well-formed XML"},
        {"<layout><color name=\"A\" value=\"red\"/>\n<color name=\"A\" value=\"blue\"/></layout>",
         "t.xml:2: colour 'A' is already defined (t.xml:1)"},
        {"<layout><image stretch=\"0\" size=\"10\"/></layout>", "placed both by stretch or offsets and by size or pos"},
        {"<layout><scroll name=\"L\"/></layout>", "t.xml:1: scroll 'L' has no child 'Content' to move"},
        {"<layout><image type=\"filled\" fill-origin=\"top\"/></layout>", "t.xml:1: a horizontal fill starts left or right"},
        {"<theme><image/></theme>", "t.xml:1: a theme holds definitions only, not <image>"},
        {"<screen/>", "t.xml:1: the root element is <layout> or <theme>, not <screen>"},
        {"<layout><template name=\"T\"><rect/></template><use template=\"T\"><set path=\"Nope\" color=\"red\"/></use></layout>",
         "t.xml:1: no element 'Nope' in template 'T'"},
        {"<layout><image>hello</image></layout>", "t.xml:1: only text elements hold characters"},
        {"<layout><style name=\"S\" font-size=\"30\"/><image style=\"S\"/></layout>",
         "t.xml:1: style 'S' sets 'font-size', which image elements do not take"},
        {"<layout><image name=\"a/b\"/></layout>", "t.xml:1: element name 'a/b' must be 1..128 characters without '/'"},
        {deep, "elements nest deeper than 48"},
        {bomb, "more than 20000 elements"},
    };
    for (const Case& c : cases) {
        // Every case runs even after one fails. The printed text is cut to 120 characters, since
        // the generated ones are far longer.
        const std::string fault = FaultOf(c.text);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << "reading: " << c.text.substr(0, 120) << "\nfault: " << fault;
    }
}

TEST_F(UITest, ProvidersAnswerTheirOwnNames) {
    auto picture = SpriteFactory::Circle(32);
    // The first function says whether a name belongs to the provider and the second hands over the
    // sprite. Test/Moose below starts the same way but is turned down by the first, so it stays an
    // unknown sprite.
    UISprites::RegisterProvider(
        "Test/", [](std::string_view n) { return n == "Test/Deer"; },
        [picture](std::string_view) { return picture; });
    const UILayout layout = Read("<layout><image name=\"Deer\" sprite=\"Test/Deer\"/></layout>");
    UIView view = layout.BuildInto(*root);
    EXPECT_EQ(view.Get<Image>("Deer")->sprite(), picture);
    EXPECT_NE(FaultOf("<layout><image sprite=\"Test/Moose\"/></layout>").find("t.xml:1: unknown sprite 'Test/Moose'"),
              std::string::npos);
    // Registration is static and would outlast this test. Once cleared, the very name that was
    // read above must be refused.
    UISprites::Clear();
    EXPECT_NE(FaultOf("<layout><image sprite=\"Test/Deer\"/></layout>").find("unknown sprite 'Test/Deer'"), std::string::npos);
}

// Compares widths of one string instead of pictures. The first width is taken before any font is
// set and serves as the baseline for the rest.
TEST_F(UITest, FontFamiliesPickTheFaceDrawn) {
    RectTransform* rt = RectTransform::Create("Label", root);
    rt->Place({0.5f, 0.5f}, {1000, 100});
    auto* t = rt->gameObject().AddComponent<Text>();
    // A narrow letter repeated eight times makes the gap between a proportional and a monospaced
    // face large enough to clear the 1.3 factor.
    t->SetText("iiiiiiii");
    const float sans = t->preferredWidth();
    t->font = FontFamily::Find("Mono");
    ASSERT_NE(t->font, nullptr);
    EXPECT_GT(t->preferredWidth(), sans * 1.3f) << "a monospaced i is as wide as an m";
    t->font = FontFamily::Find("Sans");
    EXPECT_FLOAT_EQ(t->preferredWidth(), sans) << "the interface font by name draws as the default";
    EXPECT_EQ(FontFamily::Find("Comic"), nullptr);
    FontFamily::Register("Broken", "/nonexistent/face.ttf", "");
    t->font = FontFamily::Find("Broken");
    EXPECT_FLOAT_EQ(t->preferredWidth(), sans) << "a face that cannot be read falls back to the interface font";
}

// Mangled copies of a good layout: each is read or refused with a located message, and what is
// read builds. The fuzzing target exercises the same entry point at length.
TEST_F(UITest, MangledLayoutsAreReadOrRefusedCleanly) {
    // The starting text combines a colour, style, template, use, filled image and scroll, so
    // random edits can hit many different reading rules.
    const std::string good = R"L(<layout name="M" sorting-order="3">
  <color name="Ink" value="#F4F1E8"/>
  <style name="L" font-size="30" color="Ink"/>
  <template name="Chip"><image sprite="RoundedRect(30)" type="sliced"><text name="T" style="L" stretch="0"/></image></template>
  <rect name="Panel" stretch="0">
    <use template="Chip" name="A" size="100 40"><set path="T" text="x"/></use>
    <image name="G" size="50" sprite="Ring(64, 0.3)" type="filled" fill-method="radial" fill-origin="left"/>
    <scroll name="S" size="100"><rect name="Content" size="100 400"/></scroll>
  </rect>
</layout>)L";
    // The fixed seed gives the same texts on each run of a build, so a failure can be repeated.
    // Unsigned arithmetic wraps by definition, and the shift drops the low bits, which repeat
    // quickly in a generator of this kind.
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const char alphabet[] = "<>/=\" abcdefgimnorstuxyz0123456789.,()@#-&;!\n\t";
    int read = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string t = good;
        const int edits = 1 + int(next() % 4);
        // An erase or a cut can leave nothing, and the remainder by a size of zero below would be
        // undefined, so the edits stop there. The empty text is still given to Parse.
        for (int e = 0; e < edits && !t.empty(); ++e) {
            const std::size_t at = next() % t.size();
            switch (next() % 4) {
            // The subtraction leaves out the string's closing zero, so only the listed characters
            // are drawn.
            case 0: t[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            case 1: t.erase(at, 1 + next() % 12); break;
            // Copies up to 39 characters from elsewhere in the text, which can repeat names,
            // attributes or half a tag. The start is below the size, so substr does not throw.
            case 2: t.insert(at, t.substr(next() % t.size(), next() % 40)); break;
            default: t.resize(at); break;
            }
        }
        std::string error;
        auto layout = UILayout::Parse(t, "m.xml", nullptr, error);
        if (!layout) {
            // With a start position of 0, rfind tests whether the message begins with the file
            // name.
            EXPECT_EQ(error.rfind("m.xml:", 0), 0u) << error;
            continue;
        }
        ++read;
        layout->BuildInto(*root);
    }
    // If every mangled text were refused, BuildInto would never run and the loop would prove
    // little.
    EXPECT_GT(read, 0);
}

} // namespace
} // namespace qm::test
