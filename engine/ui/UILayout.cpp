/*
 * Reads a screen description written in XML into a tree of plain nodes, then builds live objects
 * from that tree as often as asked. Parse runs a Reader once over the text; it resolves styles,
 * templates and colours in document order, so a definition has to stand before its first use, and
 * it stops at the first error. The result is shared data that the build calls only read.
 * BuildCanvas, BuildInto and Instantiate walk the nodes with a fresh Builder, which adds
 * components through UIKit and records where each object was written, for the UIView they return.
 */
#include "UILayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <pugixml.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>

#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "FontFamily.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "ScrollRect.h"
#include "detail/ElementPath.h"
#include "detail/LayoutData.h"
#include "detail/LayoutValues.h"

namespace qm {

using detail::ElementKind;
using detail::LayoutData;
using detail::LayoutNode;
using detail::LayoutStyle;

namespace {

struct KindName {
    const char* name;
    ElementKind kind;
};
// Order matters where two tags share a kind: NameOf takes the first match, so an unnamed group
// element is called "rect", and messages about it say "rect" too.
constexpr KindName kKinds[] = {
    {"rect", ElementKind::Rect},   {"group", ElementKind::Rect},          {"image", ElementKind::Image},
    {"text", ElementKind::Text},   {"button", ElementKind::Button},       {"canvas-group", ElementKind::CanvasGroup},
    {"scroll", ElementKind::Scroll}, {"blocker", ElementKind::Blocker},
};

const char* NameOf(ElementKind k) {
    for (const KindName& n : kKinds) {
        if (n.kind == k) return n.name;
    }
    return "element";
}

// Tags are compared exactly, case included. "use", "set" and the definition tags have no row in
// the table, so callers deal with those before they take an empty result for an unknown element.
std::optional<ElementKind> KindOf(std::string_view tag) {
    for (const KindName& n : kKinds) {
        if (tag == n.name) return n.kind;
    }
    return std::nullopt;
}

// The kinds that Builder gives an Image or a Text, which is where color and raycast end up.
bool IsGraphic(ElementKind k) { return k != ElementKind::Rect && k != ElementKind::CanvasGroup; }
// Scroll and blocker count as images because an image is what catches pointers for them; they can
// take a sprite as well.
bool IsImage(ElementKind k) {
    return k == ElementKind::Image || k == ElementKind::Button || k == ElementKind::Scroll || k == ElementKind::Blocker;
}

bool Among(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Which attributes each kind takes.
bool Takes(ElementKind k, std::string_view key) {
    // Placement, active and mask go with any kind, since every element becomes a RectTransform.
    // Apply does not check the kind itself, so a new attribute needs an entry here as well as a
    // branch there.
    if (Among(key, {"anchor", "anchor-min", "anchor-max", "pivot", "size", "pos", "stretch", "offset-min", "offset-max",
                    "rotation", "scale", "active", "mask"}))
        return true;
    if (Among(key, {"color", "raycast"})) return IsGraphic(k);
    if (Among(key, {"sprite", "type", "fill-method", "fill-origin", "fill-amount", "fill-clockwise", "preserve-aspect",
                    "pixels-per-unit"}))
        return IsImage(k);
    if (Among(key, {"text", "font", "font-size", "font-style", "align", "rich", "line-spacing", "wrap", "truncate", "fit"}))
        return k == ElementKind::Text;
    if (key == "interactable") return k == ElementKind::Button || k == ElementKind::CanvasGroup;
    if (Among(key, {"pressed-color", "disabled-color"})) return k == ElementKind::Button;
    if (Among(key, {"alpha", "blocks-raycasts", "ignore-parent-groups"})) return k == ElementKind::CanvasGroup;
    if (Among(key, {"horizontal", "vertical", "movement", "inertia", "deceleration", "sensitivity", "content"}))
        return k == ElementKind::Scroll;
    // Also the answer for "name" and "style", which ApplyAttributes treats apart from the rest.
    return false;
}

// True when at least one kind takes the key. This tells a misspelt attribute from a real one on
// the wrong element, and the two get different messages.
bool KnownAttribute(std::string_view key) {
    for (const KindName& n : kKinds) {
        if (Takes(n.kind, key)) return true;
    }
    return false;
}

// Names of definitions: a letter, then letters, digits, '_' and '-'.
bool IsIdentifier(std::string_view s) {
    // Other values rely on these limits: without '@' in a name a colour can be followed by an
    // alpha, and without blanks a list of styles can be split. The cast is needed because isalpha
    // and isalnum are undefined for negative char values, such as the bytes of non-ASCII letters
    // where char is signed.
    if (s.empty() || s.size() > 64 || !std::isalpha(static_cast<unsigned char>(s.front()))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// One spelling of an attribute value and what it means. Reading and the list of choices in error
// messages both come from the same table, so a new row serves both.
template <typename E> struct Word {
    const char* name;
    E value;
};

// Returns the value of the first row whose word matches, or nothing. N is deduced from the array,
// so no length has to be passed or kept in step.
template <typename E, std::size_t N> std::optional<E> ReadWord(std::string_view s, const Word<E> (&words)[N]) {
    s = detail::Trim(s);
    for (const auto& w : words) {
        if (detail::SameWord(s, w.name)) return w.value;
    }
    return std::nullopt;
}

// Joins a table's words for an error message: kImageTypes gives "simple, sliced, filled".
template <typename E, std::size_t N> std::string Choices(const Word<E> (&words)[N]) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + std::string(w.name);
    return out;
}

constexpr Word<ImageType> kImageTypes[] = {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}};
constexpr Word<FillMethod> kFillMethods[] = {
    {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial360}};
// Origins are read into the layout's own enum because the word alone does not settle the Image
// constant: left means kOriginLeft for a horizontal fill and kRadialLeft for a radial one. Finish
// picks the constant.
constexpr Word<LayoutNode::Origin> kOrigins[] = {{"left", LayoutNode::Origin::Left},
                                                 {"right", LayoutNode::Origin::Right},
                                                 {"bottom", LayoutNode::Origin::Bottom},
                                                 {"top", LayoutNode::Origin::Top}};
constexpr Word<FontStyle> kFontStyles[] = {{"normal", FontStyle::Normal}, {"bold", FontStyle::Bold}};
constexpr Word<TextAnchor> kAligns[] = {
    {"upper-left", TextAnchor::UpperLeft},     {"upper-center", TextAnchor::UpperCenter}, {"upper-right", TextAnchor::UpperRight},
    {"middle-left", TextAnchor::MiddleLeft},   {"middle-center", TextAnchor::MiddleCenter},
    {"middle-right", TextAnchor::MiddleRight}, {"lower-left", TextAnchor::LowerLeft},     {"lower-center", TextAnchor::LowerCenter},
    {"lower-right", TextAnchor::LowerRight}};
// Both axes of a content-size fit as one value, so that a single word can set the pair.
struct Fit {
    FitMode width, height;
};
constexpr Word<Fit> kFits[] = {{"none", {FitMode::Unconstrained, FitMode::Unconstrained}},
                               {"width", {FitMode::PreferredSize, FitMode::Unconstrained}},
                               {"height", {FitMode::Unconstrained, FitMode::PreferredSize}},
                               {"both", {FitMode::PreferredSize, FitMode::PreferredSize}}};
constexpr Word<MovementType> kMovements[] = {{"clamped", MovementType::Clamped}, {"unrestricted", MovementType::Unrestricted}};

// A new element of a kind, with the kind's defaults: decoration lets pointers through,
// controls and blockers catch them.
LayoutNode NewNode(ElementKind kind) {
    // Attributes are applied over these defaults, so a layout can still turn pointers off on a
    // button or unmask a scroll.
    LayoutNode n;
    n.kind = kind;
    n.name = NameOf(kind);
    n.image.raycast = kind == ElementKind::Button || kind == ElementKind::Scroll || kind == ElementKind::Blocker;
    // These two draw nothing visible until a colour is given, yet Builder still adds their image,
    // which is set to catch pointers.
    if (kind == ElementKind::Blocker || kind == ElementKind::Scroll) n.image.color = Color::clear();
    n.mask = kind == ElementKind::Scroll;
    return n;
}

// Levels in the subtree, the node included: a leaf is 1, a parent of leaves 2. ReadUse needs this
// because a template is copied in whole and its nodes do not pass ReadElement's depth check again.
int Height(const LayoutNode& n) {
    int h = 0;
    for (const LayoutNode& c : n.children) h = std::max(h, Height(c));
    return h + 1;
}

// Nodes in the subtree, the root included, for the element limit when a template is copied in.
int Count(const LayoutNode& n) {
    int c = 1;
    for (const LayoutNode& k : n.children) c += Count(k);
    return c;
}

class Reader {
public:
    // Fills out from one XML text. The reading methods report failure by returning false with a
    // message stored, and callers pass that false straight up, so the first error is the one
    // shown. Nodes and definitions may then be half written, but Parse drops the whole LayoutData
    // in that case.
    Reader(std::string_view text, LayoutData& out) : text_(text), out_(out) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Collected in ascending order, which the binary search in LineAt relies on.
            if (text[i] == '\n') breaks_.push_back(i);
        }
    }

    bool Read(std::string& error) {
        pugi::xml_document doc;
        // load_buffer parses a copy, so text_ stays as it was for counting lines. The default
        // options leave out comments and text made only of white space, so indentation between
        // elements does not count as characters.
        const pugi::xml_parse_result r =
            doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!r) {
            error = out_.file + ":" + std::to_string(LineAt(r.offset)) + ": not well-formed XML: " + r.description();
            return false;
        }
        // The nodes belong to doc and end with this call, so whatever the layout keeps has to be
        // copied into out_ as strings or values.
        const bool ok = ReadRoot(doc);
        if (!ok) error = error_;
        return ok;
    }

private:
    int LineAt(std::ptrdiff_t offset) const {
        // pugixml gives -1 when it does not know a node's position.
        if (offset < 0) return 1;
        return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::size_t>(offset)) -
                                breaks_.begin()) +
               1;
    }
    std::string Where(const pugi::xml_node& n) const { return out_.file + ":" + std::to_string(LineAt(n.offset_debug())); }
    // The result is false on purpose, so a caller can store the message and leave in one
    // statement.
    bool Fail(const pugi::xml_node& n, const std::string& message) {
        error_ = Where(n) + ": " + message;
        return false;
    }

    // ---- Values that may name definitions ----

    std::optional<Color> ColorOf(std::string_view s) const {
        s = detail::Trim(s);
        std::optional<float> alpha;
        if (const std::size_t at = s.rfind('@'); at != std::string_view::npos) {
            alpha = detail::ReadFloat(s.substr(at + 1));
            if (!alpha || *alpha < 0.f || *alpha > 1.f) return std::nullopt;
            s = detail::Trim(s.substr(0, at));
        }
        std::optional<Color> c;
        // Definitions are tried before plain colours, so a defined name hides a plain colour
        // spelled the same.
        if (const auto* d = LayoutData::Lookup(&out_, &LayoutData::colors, s)) c = d->value;
        else c = detail::ReadPlainColor(s);
        if (c && alpha) c = c->WithAlpha(*alpha);
        return c;
    }

    bool SpriteOf(std::string_view s, UISprites::Spec& spec, std::string& msg) const {
        // A value that names a defined sprite copies its spec. Anything else is parsed as a spec,
        // with ColorOf passed in so that colours inside it can be names too. The spec stays a
        // description here; Builder makes the sprite from it.
        if (const auto* d = LayoutData::Lookup(&out_, &LayoutData::sprites, detail::Trim(s))) {
            spec = d->value;
            return true;
        }
        return UISprites::Parse(s, [this](std::string_view c) { return ColorOf(c); }, spec, msg);
    }

    // ---- Attributes ----

    // Writes one attribute into a node; false with msg when the value cannot be read.
    bool Apply(LayoutNode& n, std::string_view key, std::string_view value, std::string& msg) const {
        const std::string v(value);
        // The helpers from here on write their target only on success and set msg on failure, so a
        // branch can return their result directly.
        auto bad = [&](const std::string& want) {
            msg = "'" + std::string(key) + "' wants " + want + ", not '" + v + "'";
            return false;
        };
        // Canvas units and fractions stay within bounds no screen needs to pass, so nothing
        // built from a file overflows the arithmetic of layout and drawing.
        auto pair = [&](glm::vec2& out, float limit) {
            auto p = detail::ReadPair(value);
            if (!p || std::abs(p->x) > limit || std::abs(p->y) > limit) return bad("one or two numbers within ±" + Plain(limit));
            out = *p;
            return true;
        };
        constexpr float kUnits = 100000.f, kFractions = 100.f;
        auto flag = [&](bool& out) {
            auto b = detail::ReadBool(value);
            if (!b) return bad("true or false");
            out = *b;
            return true;
        };
        auto number = [&](float& out, float lo, float hi) {
            auto f = detail::ReadFloat(value);
            if (!f || *f < lo || *f > hi) return bad("a number in " + Range(lo, hi));
            out = *f;
            return true;
        };
        auto colour = [&](Color& out) {
            auto c = ColorOf(value);
            if (!c) {
                msg = "unknown colour '" + v + "'";
                return false;
            }
            out = *c;
            return true;
        };
        UIKit::Place& p = n.place;
        if (key == "anchor") {
            glm::vec2 a;
            if (!pair(a, kFractions)) return false;
            // One point for both corners leaves no span between the anchors, so size is then the
            // full size of the rect.
            p.anchorMin = p.anchorMax = a;
            return true;
        }
        if (key == "anchor-min") return pair(p.anchorMin, kFractions);
        if (key == "anchor-max") return pair(p.anchorMax, kFractions);
        if (key == "pivot") return pair(p.pivot, kFractions);
        if (key == "size" || key == "pos") {
            // A size or a position set over a stretch (a template's) takes its place.
            p.offsetMin.reset();
            p.offsetMax.reset();
            return pair(key == "size" ? p.size : p.position, kUnits);
        }
        if (key == "stretch") {
            // The value is tried as a list of one and as a list of four; other counts are refused.
            auto one = detail::ReadNumbers(value, 1);
            auto four = detail::ReadNumbers(value, 4);
            if (!one && !four) return bad("one inset or four (left bottom right top)");
            // A single inset serves all four sides. Right and top are negated below because
            // offsetMax counts from the upper right anchor: insets 10, 20, 30 and 40 give
            // offsetMin (10, 20) and offsetMax (-30, -40).
            const std::vector<float> in = one ? std::vector<float>(4, (*one)[0]) : *four;
            if (std::any_of(in.begin(), in.end(), [&](float f) { return std::abs(f) > kUnits; }))
                return bad("insets within ±100000");
            p.anchorMin = {0.f, 0.f};
            p.anchorMax = {1.f, 1.f};
            p.offsetMin = glm::vec2(in[0], in[1]);
            p.offsetMax = glm::vec2(-in[2], -in[3]);
            return true;
        }
        if (key == "offset-min" || key == "offset-max") {
            // Writes one corner and leaves the anchors alone, unlike stretch. If the other corner
            // is not set, Place::ApplyTo works it out from size and position.
            glm::vec2 o;
            if (!pair(o, kUnits)) return false;
            (key == "offset-min" ? p.offsetMin : p.offsetMax) = o;
            return true;
        }
        if (key == "rotation") return number(p.rotation, -36000.f, 36000.f);
        if (key == "scale") return pair(p.scale, kFractions);
        if (key == "active") return flag(n.active);
        if (key == "mask") return flag(n.mask);
        // Text keeps its colour and raycast flag in textLook, the image kinds in image, so the
        // kind decides the target.
        if (key == "color") return colour(n.kind == ElementKind::Text ? n.textLook.color : n.image.color);
        if (key == "raycast") return flag(n.kind == ElementKind::Text ? n.textLook.raycast : n.image.raycast);
        if (key == "sprite") return SpriteOf(value, n.sprite, msg);
        if (key == "type") return ReadChoice(value, kImageTypes, n.image.type, key, msg);
        if (key == "fill-method") return ReadChoice(value, kFillMethods, n.image.fillMethod, key, msg);
        // Stays a word for now, because fill-method may come later in the same tag; Finish
        // translates it.
        if (key == "fill-origin") return ReadChoice(value, kOrigins, n.fillOrigin, key, msg);
        if (key == "fill-amount") return number(n.image.fillAmount, 0.f, 1.f);
        if (key == "fill-clockwise") return flag(n.image.fillClockwise);
        if (key == "preserve-aspect") return flag(n.image.preserveAspect);
        if (key == "pixels-per-unit") return number(n.image.pixelsPerUnit, 0.01f, 100.f);
        if (key == "text") {
            n.text = v;
            return true;
        }
        if (key == "font") {
            // The font is looked up while parsing, not while building, so the family has to be
            // known to FontFamily before the layout is read.
            n.textLook.font = FontFamily::Find(detail::Trim(value));
            if (!n.textLook.font) {
                msg = "unknown font '" + v + "'";
                return false;
            }
            return true;
        }
        if (key == "font-size") {
            auto i = detail::ReadInt(value);
            if (!i || *i < 1 || *i > 300) return bad("a whole number in 1..300");
            n.textLook.size = *i;
            return true;
        }
        if (key == "font-style") return ReadChoice(value, kFontStyles, n.textLook.style, key, msg);
        if (key == "align") return ReadChoice(value, kAligns, n.textLook.align, key, msg);
        if (key == "rich") return flag(n.textLook.rich);
        if (key == "line-spacing") return number(n.textLook.lineSpacing, 0.f, 10.f);
        // wrap and truncate are switches for two separate modes: wrap sets the horizontal
        // overflow, truncate the vertical one.
        if (key == "wrap") {
            bool on = true;
            if (!flag(on)) return false;
            n.textLook.wrap = on ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
            return true;
        }
        if (key == "truncate") {
            bool on = false;
            if (!flag(on)) return false;
            n.textLook.vertical = on ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
            return true;
        }
        if (key == "fit") {
            Fit f{};
            if (!ReadChoice(value, kFits, f, key, msg)) return false;
            // Both axes are written, so "width" also undoes a height fit that a style or template
            // set before.
            n.textLook.fitWidth = f.width;
            n.textLook.fitHeight = f.height;
            return true;
        }
        if (key == "interactable") return flag(n.interactable);
        if (key == "pressed-color" || key == "disabled-color") {
            Color c;
            if (!colour(c)) return false;
            (key == "pressed-color" ? n.pressedColor : n.disabledColor) = c;
            return true;
        }
        if (key == "alpha") return number(n.alpha, 0.f, 1.f);
        if (key == "blocks-raycasts") return flag(n.blocksRaycasts);
        if (key == "ignore-parent-groups") return flag(n.ignoreParentGroups);
        if (key == "horizontal") return flag(n.horizontal);
        if (key == "vertical") return flag(n.vertical);
        if (key == "movement") return ReadChoice(value, kMovements, n.movement, key, msg);
        if (key == "inertia") return flag(n.inertia);
        if (key == "deceleration") return number(n.deceleration, 0.f, 1.f);
        if (key == "sensitivity") return number(n.sensitivity, 0.f, 10000.f);
        if (key == "content") {
            // Kept as a name, since the children are read after the attributes. Finish checks that
            // such a child exists.
            n.content = std::string(detail::Trim(value));
            return true;
        }
        // Callers ask Takes before they come here, so this is met only by a key that is listed
        // there and has no branch above.
        msg = "unknown attribute '" + std::string(key) + "'";
        return false;
    }

    // A number as written by hand: 0.5, 100, not 0.500000.
    static std::string Plain(float x) {
        // to_string writes six decimals: 0.5 comes as "0.500000" and is cut to "0.5", while 100
        // comes as "100.000000", is cut to "100." and then loses the point. The zeros of 100
        // itself stay because the cut stops at the point.
        std::string s = std::to_string(x);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    static std::string Range(float lo, float hi) { return Plain(lo) + ".." + Plain(hi); }

    template <typename E, std::size_t N>
    static bool ReadChoice(std::string_view value, const Word<E> (&words)[N], E& out, std::string_view key, std::string& msg) {
        auto w = ReadWord(value, words);
        if (!w) {
            msg = "'" + std::string(key) + "' wants one of " + Choices(words) + ", not '" + std::string(value) + "'";
            return false;
        }
        out = *w;
        return true;
    }

    // Applies a style (its base first) to a node.
    bool ApplyStyle(LayoutNode& n, std::string_view name, const pugi::xml_node& at, int depth = 0) {
        const LayoutStyle* s = LayoutData::Lookup(&out_, &LayoutData::styles, name);
        if (!s) return Fail(at, "unknown style '" + std::string(name) + "'");
        // depth is 0 for the style the element names and grows by one for each base, so a chain of
        // 16 bases passes and a 17th fails.
        if (depth > 16) return Fail(at, "style '" + std::string(name) + "' has bases more than 16 deep");
        // Going to the base first lets the style's own attributes override it. A base has to be
        // defined before the style that names it, so a chain cannot lead back to itself.
        if (!s->base.empty() && !ApplyStyle(n, s->base, at, depth + 1)) return false;
        for (const auto& [key, value] : s->attributes) {
            // Attributes that do not fit are not skipped: a style that sets font-size cannot be
            // put on an image, and neither can a style built on it.
            if (!Takes(n.kind, key))
                return Fail(at, "style '" + std::string(name) + "' sets '" + key + "', which " + std::string(NameOf(n.kind)) +
                                    " elements do not take");
            std::string msg;
            // A style holds text, so its values are parsed anew for each element that uses it.
            if (!Apply(n, key, value, msg)) return Fail(at, msg + " (style '" + std::string(name) + "')");
        }
        return true;
    }

    // Applies a blank-separated list from left to right, so a later style overrides an earlier one
    // where both set the same attribute.
    bool ApplyStyles(LayoutNode& n, std::string_view names, const pugi::xml_node& at) {
        std::size_t i = 0;
        while (i < names.size()) {
            while (i < names.size() && std::isspace(static_cast<unsigned char>(names[i]))) ++i;
            const std::size_t b = i;
            while (i < names.size() && !std::isspace(static_cast<unsigned char>(names[i]))) ++i;
            // The range is empty only when blanks end the list: "card big " gives card at 0 to 4,
            // big at 5 to 8, and then nothing at 9, which is skipped.
            if (i > b && !ApplyStyle(n, names.substr(b, i - b), at)) return false;
        }
        return true;
    }

    // Applies an XML element's attributes (but skip) to a node: styles first, then the rest
    // in order. Placing by stretch or offsets and by size or position at once is refused.
    bool ApplyAttributes(LayoutNode& n, const pugi::xml_node& x, std::initializer_list<std::string_view> skip) {
        // This looks at the tag's own attributes alone. A style or template may place one way and
        // the tag the other: a later size or pos clears the offsets, and a later offset decides
        // its corner over size and position.
        bool byOffsets = false, bySize = false;
        for (const pugi::xml_attribute& a : x.attributes()) {
            const std::string_view key = a.name();
            if (Among(key, {"stretch", "offset-min", "offset-max"})) byOffsets = true;
            if (Among(key, {"size", "pos"})) bySize = true;
        }
        if (byOffsets && bySize) return Fail(x, "'" + n.name + "' is placed both by stretch or offsets and by size or pos; give one");
        // Styles go first wherever the style attribute stands in the tag. On a use or set element
        // this puts them over the values that came with the template.
        if (const pugi::xml_attribute s = x.attribute("style"); s && !ApplyStyles(n, s.value(), x)) return false;
        for (const pugi::xml_attribute& a : x.attributes()) {
            const std::string_view key = a.name();
            // These are handled elsewhere: style above, name by SetName, and skip lists the keys
            // the caller reads itself, such as template and path.
            if (key == "style" || key == "name" || Among(key, skip)) continue;
            if (!KnownAttribute(key)) return Fail(x, "unknown attribute '" + std::string(key) + "' on <" + x.name() + ">");
            if (!Takes(n.kind, key))
                return Fail(x, std::string(NameOf(n.kind)) + " elements do not take '" + std::string(key) + "'");
            std::string msg;
            if (!Apply(n, key, a.value(), msg)) return Fail(x, msg);
        }
        return true;
    }

    // Without a name attribute the node keeps the name it has: the kind's for a new element, the
    // template root's for a use. Callers run this before ApplyAttributes, so messages from there
    // carry the new name.
    bool SetName(LayoutNode& n, const pugi::xml_node& x) {
        const pugi::xml_attribute a = x.attribute("name");
        if (!a) return true;
        const std::string_view name = a.value();
        if (name.empty() || name.size() > 128 || name.find('/') != std::string_view::npos)
            return Fail(x, "element name '" + std::string(name) + "' must be 1..128 characters without '/'");
        n.name = std::string(name);
        return true;
    }

    // The settings that depend on more than one attribute.
    bool Finish(LayoutNode& n, const pugi::xml_node& x) {
        // The word also stays in the node after it is translated. A template with a horizontal
        // fill from the left, used with fill-method vertical, is therefore refused unless the use
        // gives a new fill-origin too.
        if (n.fillOrigin != LayoutNode::Origin::Unset) {
            using O = LayoutNode::Origin;
            const O o = n.fillOrigin;
            switch (n.image.fillMethod) {
            case FillMethod::Horizontal:
                if (o != O::Left && o != O::Right) return Fail(x, "a horizontal fill starts left or right");
                n.image.fillOrigin = o == O::Left ? Image::kOriginLeft : Image::kOriginRight;
                break;
            case FillMethod::Vertical:
                if (o != O::Bottom && o != O::Top) return Fail(x, "a vertical fill starts at the bottom or the top");
                n.image.fillOrigin = o == O::Bottom ? Image::kOriginBottom : Image::kOriginTop;
                break;
            case FillMethod::Radial360:
                // A radial fill can start from any side. Left is what remains once the other three
                // are ruled out, as Unset was excluded above.
                n.image.fillOrigin = o == O::Bottom  ? Image::kRadialBottom
                                     : o == O::Right ? Image::kRadialRight
                                     : o == O::Top   ? Image::kRadialTop
                                                     : Image::kRadialLeft;
                break;
            }
        }
        if (n.kind == ElementKind::Scroll) {
            // Needs the children, so it runs after they are read. A scroll inside a template is
            // checked when the template is defined, so its content child has to stand in the
            // template; a use cannot supply it later.
            const bool has = std::any_of(n.children.begin(), n.children.end(), [&](const LayoutNode& c) { return c.name == n.content; });
            if (!has) return Fail(x, "scroll '" + n.name + "' has no child '" + n.content + "' to move (content=\"...\")");
        }
        return true;
    }

    // ---- Elements ----

    // Reads an element kind or a <use> into out. depth counts the levels above.
    bool ReadElement(const pugi::xml_node& x, int depth, LayoutNode& out) {
        const std::string_view tag = x.name();
        // Top elements have depth 0, so depths 0 to kMaxDepth - 1 pass and a path holds at most
        // kMaxDepth elements.
        if (depth >= UILayout::kMaxDepth) return Fail(x, "elements nest deeper than " + std::to_string(UILayout::kMaxDepth));
        // This comes before the kind lookup, as use is not a kind, and before the count, as
        // ReadUse adds the whole template at once.
        if (tag == "use") return ReadUse(x, depth, out);
        const auto kind = KindOf(tag);
        if (!kind) return Fail(x, "unknown element kind '" + std::string(tag) + "'");
        // Definitions count as well: a template of 3 elements written in this file and used twice
        // adds 3 + 3 + 3 = 9.
        if (++elements_ > UILayout::kMaxElements)
            return Fail(x, "more than " + std::to_string(UILayout::kMaxElements) + " elements");
        out = NewNode(*kind);
        out.origin = Where(x);
        if (!SetName(out, x) || !ApplyAttributes(out, x, {})) return false;
        // Character data is a text's string.
        std::string chars;
        // Kept apart from chars, which can be empty although something was written, as with an
        // empty CDATA section.
        bool hasChars = false;
        for (const pugi::xml_node& c : x.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                const std::string_view v = c.value();
                // Plain characters are trimmed piece by piece and CDATA is taken as it stands, so
                // CDATA can keep outer blanks: Hello, then a CDATA section holding " big ", then
                // world join to "Hello big world".
                chars += c.type() == pugi::node_pcdata ? std::string(detail::Trim(v)) : std::string(v);
                hasChars = true;
            }
        }
        if (hasChars) {
            if (out.kind != ElementKind::Text) return Fail(x, "only text elements hold characters; <" + std::string(tag) + "> has some");
            if (x.attribute("text")) return Fail(x, "text '" + out.name + "' has both a text attribute and characters");
            out.text = chars;
        }
        if (!ReadChildren(x, depth, out)) return false;
        return Finish(out, x);
    }

    bool ReadChildren(const pugi::xml_node& x, int depth, LayoutNode& out) {
        for (const pugi::xml_node& c : x.children()) {
            // Characters are passed over here because ReadElement has already taken or refused
            // them.
            if (c.type() != pugi::node_element) continue;
            if (std::string_view(c.name()) == "set") return Fail(c, "<set> belongs inside <use>");
            LayoutNode child;
            if (!ReadElement(c, depth + 1, child)) return false;
            out.children.push_back(std::move(child));
        }
        return true;
    }

    // Copies a template's finished node into out and changes the copy: first the root, by the
    // use's own attributes, then the rest in document order. A set element alters a node inside;
    // another element is added after the children already there. The stored template is not
    // touched, so each use starts from the same state.
    bool ReadUse(const pugi::xml_node& x, int depth, LayoutNode& out) {
        const pugi::xml_attribute t = x.attribute("template");
        if (!t) return Fail(x, "<use> names no template (template=\"...\")");
        const auto* def = LayoutData::Lookup(&out_, &LayoutData::templates, t.value());
        if (!def) return Fail(x, "unknown template '" + std::string(t.value()) + "'");
        // The deepest copied node lies at depth + height - 1, which has to stay below kMaxDepth
        // just as in ReadElement.
        if (depth + Height(def->value) > UILayout::kMaxDepth)
            return Fail(x, "template '" + std::string(t.value()) + "' nests deeper than " + std::to_string(UILayout::kMaxDepth) + " here");
        // The use tag adds nothing of its own, since its object is the template's root.
        elements_ += Count(def->value);
        if (elements_ > UILayout::kMaxElements)
            return Fail(x, "more than " + std::to_string(UILayout::kMaxElements) + " elements");
        out = def->value;
        out.origin = Where(x); // the instance's root was written here; its insides in the template
        if (!SetName(out, x) || !ApplyAttributes(out, x, {"template"})) return false;
        for (const pugi::xml_node& c : x.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                return Fail(x, "<use> holds elements and <set>, not characters");
            if (c.type() != pugi::node_element) continue;
            if (std::string_view(c.name()) != "set") {
                LayoutNode child;
                if (!ReadElement(c, depth + 1, child)) return false;
                // From here on, set elements further down in the same use can find this child too.
                out.children.push_back(std::move(child));
                continue;
            }
            const pugi::xml_attribute path = c.attribute("path");
            if (!path) return Fail(c, "<set> names no element (path=\"...\")");
            if (c.attribute("name")) return Fail(c, "<set> cannot rename '" + std::string(path.value()) + "'");
            if (c.first_child()) return Fail(c, "<set> holds nothing");
            // The pointer leads into the children vectors under out and holds only until one of
            // them grows, so it has to be used before the next child is added.
            LayoutNode* target = Locate(out, path.value(), c, t.value());
            if (!target || !ApplyAttributes(*target, c, {"path"})) return false;
            // A set may change the fill method, the origin or the scroll content, so the target is
            // checked again at once. Two changes that are valid only together have to stand in the
            // same set.
            if (!Finish(*target, c)) return false;
        }
        // The root is checked last, when its attributes and added children are all in place.
        return Finish(out, x);
    }

    // The one node at path below root (the steps as UIView::Find takes them).
    LayoutNode* Locate(LayoutNode& root, std::string_view path, const pugi::xml_node& at, std::string_view tmpl) {
        // FollowPath is told how to list a node's children and how to read a name. The list holds
        // pointers, not copies, so that the node found can be changed in place.
        const auto end = detail::FollowPath(
            root, path,
            [](LayoutNode& n) {
                std::vector<LayoutNode*> c;
                for (LayoutNode& k : n.children) c.push_back(&k);
                return c;
            },
            [](LayoutNode& n) -> const std::string& { return n.name; });
        // A step that matches several elements fails like one that matches none, so a set cannot
        // change an arbitrary one of them.
        if (!end.node)
            Fail(at, (end.ambiguous ? "more than one element '" : "no element '") + std::string(end.step) + "' in template '" +
                         std::string(tmpl) + "'");
        return end.node;
    }

    // ---- Definitions ----

    template <typename Map> bool Unused(const pugi::xml_node& x, Map LayoutData::*map, const char* what, const std::string& name) {
        // True means the name is well formed and still free. An absent name attribute arrives as
        // an empty string and is refused here.
        if (!IsIdentifier(name)) return Fail(x, std::string(what) + " name '" + name + "' must be a letter then letters, digits, '_' or '-'");
        // map is a pointer to member, which lets one function serve colours, sprites, styles and
        // templates.
        if (const auto* d = LayoutData::Lookup(&out_, map, name))
            return Fail(x, std::string(what) + " '" + name + "' is already defined (" + d->origin + ")");
        return true;
    }

    // Refuses attributes outside keys as well as child elements and characters, so a slip in a
    // definition is reported instead of ignored.
    bool Only(const pugi::xml_node& x, std::initializer_list<std::string_view> keys) {
        for (const pugi::xml_attribute& a : x.attributes()) {
            if (!Among(a.name(), keys)) return Fail(x, "unknown attribute '" + std::string(a.name()) + "' on <" + x.name() + ">");
        }
        for (const pugi::xml_node& c : x.children()) {
            if (c.type() == pugi::node_element || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                return Fail(x, "<" + std::string(x.name()) + "> holds nothing");
        }
        return true;
    }

    // Stores one colour, sprite, style or template under its name. The entry is made last, once
    // the definition has been read in full, so a definition cannot refer to itself: within its own
    // body the name is still unknown.
    bool ReadDefinition(const pugi::xml_node& x) {
        const std::string_view tag = x.name();
        const std::string name = x.attribute("name").value();
        if (tag == "color") {
            if (!Only(x, {"name", "value"}) || !Unused(x, &LayoutData::colors, "colour", name)) return false;
            auto c = ColorOf(x.attribute("value").value());
            if (!c) return Fail(x, "unknown colour '" + std::string(x.attribute("value").value()) + "'");
            out_.colors[name] = {*c, Where(x)};
            return true;
        }
        if (tag == "sprite") {
            if (!Only(x, {"name", "value"}) || !Unused(x, &LayoutData::sprites, "sprite", name)) return false;
            UISprites::Spec spec;
            std::string msg;
            if (!SpriteOf(x.attribute("value").value(), spec, msg)) return Fail(x, msg);
            out_.sprites[name] = {spec, Where(x)};
            return true;
        }
        if (tag == "style") {
            if (!Unused(x, &LayoutData::styles, "style", name)) return false;
            LayoutStyle style;
            style.origin = Where(x);
            // The attributes are kept in the order written and as text, because one style may go
            // on several kinds of element. The base is kept apart, as ApplyStyle has to apply it
            // first.
            for (const pugi::xml_attribute& a : x.attributes()) {
                const std::string key = a.name();
                if (key == "name") continue;
                if (key == "base") {
                    if (!LayoutData::Lookup(&out_, &LayoutData::styles, a.value()))
                        return Fail(x, "unknown style '" + std::string(a.value()) + "'");
                    style.base = a.value();
                    continue;
                }
                if (key == "style" || !KnownAttribute(key)) {
                    return Fail(x, "unknown attribute '" + key + "' on <style>");
                } else {
                    // The value is checked on an element that takes the attribute.
                    for (const KindName& k : kKinds) {
                        if (!Takes(k.kind, key)) continue;
                        // One kind is enough to find a bad value at the definition, because a
                        // key's value is parsed the same way for whichever kind takes it. The
                        // scratch node is thrown away.
                        LayoutNode scratch = NewNode(k.kind);
                        std::string msg;
                        if (!Apply(scratch, key, a.value(), msg)) return Fail(x, msg);
                        break;
                    }
                }
                style.attributes.emplace_back(key, a.value());
            }
            for (const pugi::xml_node& c : x.children()) {
                if (c.type() == pugi::node_element || c.type() == pugi::node_pcdata) return Fail(x, "<style> holds nothing");
            }
            out_.styles[name] = std::move(style);
            return true;
        }
        if (tag == "template") {
            if (!Unused(x, &LayoutData::templates, "template", name)) return false;
            for (const pugi::xml_attribute& a : x.attributes()) {
                if (std::string_view(a.name()) != "name") return Fail(x, "unknown attribute '" + std::string(a.name()) + "' on <template>");
            }
            pugi::xml_node root;
            for (const pugi::xml_node& c : x.children()) {
                if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return Fail(x, "<template> holds one element, not characters");
                if (c.type() != pugi::node_element) continue;
                if (root) return Fail(c, "template '" + name + "' holds more than one element; wrap them in a rect");
                root = c;
            }
            if (!root) return Fail(x, "template '" + name + "' holds no element");
            LayoutNode node;
            // Depth starts at 0 as if the template stood at the top; ReadUse checks the real depth
            // wherever the template is placed.
            if (!ReadElement(root, 0, node)) return false;
            // An unnamed root takes the template's name in place of its kind's, and so does the
            // object of a use that gives no name.
            if (!root.attribute("name")) node.name = name;
            out_.templates[name] = {std::move(node), Where(x)};
            return true;
        }
        return Fail(x, "unknown definition <" + std::string(tag) + ">");
    }

    bool ReadRoot(const pugi::xml_document& doc) {
        pugi::xml_node root;
        for (const pugi::xml_node& c : doc.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return Fail(c, "characters outside the root element");
            if (c.type() != pugi::node_element) continue;
            // root is still empty at the first element, so this fires from the second one on.
            if (root) return Fail(c, "more than one root element");
            root = c;
        }
        if (!root) {
            error_ = out_.file + ":1: no root element";
            return false;
        }
        const std::string_view tag = root.name();
        if (tag != "layout" && tag != "theme") return Fail(root, "the root element is <layout> or <theme>, not <" + std::string(tag) + ">");
        out_.theme = tag == "theme";
        for (const pugi::xml_attribute& a : root.attributes()) {
            const std::string_view key = a.name();
            const std::string v = a.value();
            // A theme takes no attributes, so the first one found is an error. The settings below
            // belong to the canvas of a layout.
            if (out_.theme) return Fail(root, "unknown attribute '" + std::string(key) + "' on <theme>");
            if (key == "name") {
                if (v.empty() || v.size() > 128) return Fail(root, "the canvas name must be 1..128 characters");
                out_.name = v;
            } else if (key == "sorting-order") {
                auto i = detail::ReadInt(v);
                if (!i || *i < -32768 || *i > 32767) return Fail(root, "'sorting-order' wants a whole number in -32768..32767, not '" + v + "'");
                out_.sortingOrder = *i;
            } else if (key == "reference-resolution") {
                auto p = detail::ReadNumbers(v, 2);
                if (!p || (*p)[0] < 1.f || (*p)[1] < 1.f) return Fail(root, "'reference-resolution' wants a width and a height, not '" + v + "'");
                out_.referenceResolution = {(*p)[0], (*p)[1]};
            } else if (key == "match") {
                auto f = detail::ReadFloat(v);
                if (!f || *f < 0.f || *f > 1.f) return Fail(root, "'match' wants a number in 0..1, not '" + v + "'");
                out_.matchWidthOrHeight = *f;
            } else {
                return Fail(root, "unknown attribute '" + std::string(key) + "' on <layout>");
            }
        }
        for (const pugi::xml_node& c : root.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return Fail(root, "characters outside an element");
            if (c.type() != pugi::node_element) continue;
            const std::string_view tag2 = c.name();
            // Definitions and elements may be mixed at this level. They are handled in the order
            // written, which decides what an element can refer to.
            if (Among(tag2, {"color", "sprite", "style", "template"})) {
                if (!ReadDefinition(c)) return false;
                continue;
            }
            if (out_.theme) {
                // Both ways fail; an element that would be valid in a layout just gets the more
                // telling message.
                if (tag2 == "use" || KindOf(tag2)) return Fail(c, "a theme holds definitions only, not <" + std::string(tag2) + ">");
                return Fail(c, "unknown definition <" + std::string(tag2) + ">");
            }
            if (tag2 == "set") return Fail(c, "<set> belongs inside <use>");
            LayoutNode n;
            if (!ReadElement(c, 0, n)) return false;
            out_.elements.push_back(std::move(n));
        }
        return true;
    }

    std::string_view text_;
    // Owned by Parse. Names are looked up in it while it is still being filled.
    LayoutData& out_;
    // Byte offsets of the line breaks in text_, ascending.
    std::vector<std::size_t> breaks_;
    std::string error_;
    // Elements counted so far in this text, copies of templates included, held against
    // kMaxElements.
    int elements_ = 0;
};

// ---- Building ----

class Builder {
public:
    // The map of origins is shared, so a UIView can keep it after the Builder is gone.
    Builder() : origins_(std::make_shared<UIView::Origins>()) {}

    // Creates the object for a node and adds the components its kind calls for, then does the same
    // for the children, so a parent has its own components before its first child exists.
    RectTransform* Build(const LayoutNode& n, Transform& parent) {
        RectTransform* rt = RectTransform::Create(n.name, &parent);
        GameObject& o = rt->gameObject();
        if (!n.active) o.SetActive(false); // before anything on it can wake
        n.place.ApplyTo(*rt);
        (*origins_)[&o] = n.origin;
        UIKit::ImageLook look = n.image;
        // The spec is turned into a sprite at each build. Kinds without an image skip this, and
        // their look goes unused.
        if (IsImage(n.kind)) look.sprite = UISprites::Make(n.sprite);
        switch (n.kind) {
        case ElementKind::Rect:
            break;
        case ElementKind::Image:
        case ElementKind::Blocker:
        // A scroll gets only its image here; the ScrollRect follows below, after the mask.
        case ElementKind::Scroll:
            UIKit::AddImage(*rt, look);
            break;
        case ElementKind::Text:
            UIKit::AddText(*rt, n.text, n.textLook);
            break;
        case ElementKind::Button: {
            Button* b = UIKit::AddButton(*rt, look);
            b->SetInteractable(n.interactable);
            // Set only when the layout gives a colour, so otherwise the button keeps its own
            // default.
            if (n.pressedColor) b->pressedColor = *n.pressedColor;
            if (n.disabledColor) b->disabledColor = *n.disabledColor;
            break;
        }
        case ElementKind::CanvasGroup: {
            auto* g = o.AddComponent<CanvasGroup>();
            g->SetAlpha(n.alpha);
            g->interactable = n.interactable;
            g->blocksRaycasts = n.blocksRaycasts;
            g->ignoreParentGroups = n.ignoreParentGroups;
            break;
        }
        }
        if (n.mask) o.AddComponent<RectMask2D>();
        ScrollRect* scroll = nullptr;
        if (n.kind == ElementKind::Scroll) {
            scroll = o.AddComponent<ScrollRect>();
            scroll->horizontal = n.horizontal;
            scroll->vertical = n.vertical;
            scroll->movementType = n.movement;
            scroll->inertia = n.inertia;
            scroll->decelerationRate = n.deceleration;
            scroll->scrollSensitivity = n.sensitivity;
        }
        for (const LayoutNode& c : n.children) {
            RectTransform* child = Build(c, rt->transform());
            // The first child with the content's name is taken; once the content is set, later
            // children of the same name are passed over. Finish has made sure that at least one
            // exists.
            if (scroll && !scroll->content() && c.name == n.content) scroll->SetContent(child);
        }
        return rt;
    }

    std::shared_ptr<const UIView::Origins> origins() const { return origins_; }

private:
    std::shared_ptr<UIView::Origins> origins_;
};

} // namespace

// Gives a layout or, at the first error, nothing but the message. On success error is emptied, so
// a caller's old message does not remain.
std::optional<UILayout> UILayout::Parse(std::string_view text, std::string file, const UILayout* theme, std::string& error) {
    auto data = std::make_shared<LayoutData>();
    data->file = std::move(file);
    // The theme's data is shared, not copied, so one parsed theme can serve many layouts.
    if (theme) data->base = theme->data_;
    Reader reader(text, *data);
    if (!reader.Read(error)) return std::nullopt;
    error.clear();
    return UILayout(std::move(data));
}

const std::string& UILayout::file() const { return data_->file; }
const std::string& UILayout::name() const { return data_->name; }
int UILayout::sortingOrder() const { return data_->sortingOrder; }

UIView UILayout::BuildCanvas(Scene& scene) const {
    GameObject* o = scene.Create(data_->name);
    // The object is switched off before anything is added and is not switched on again here, so
    // the caller decides when the screen starts.
    o->SetActive(false);
    Canvas* canvas = Canvas::AddTo(*o);
    canvas->sortingOrder = data_->sortingOrder;
    canvas->referenceResolution = data_->referenceResolution;
    canvas->matchWidthOrHeight = data_->matchWidthOrHeight;
    Builder b;
    for (const LayoutNode& n : data_->elements) b.Build(n, o->transform());
    return UIView(o->GetComponent<RectTransform>(), data_->file, b.origins());
}

// Adds the elements beside whatever parent already holds. The view's root is parent itself, so a
// second call puts another set of the same names under the same root.
UIView UILayout::BuildInto(RectTransform& parent) const {
    Builder b;
    for (const LayoutNode& n : data_->elements) b.Build(n, parent.transform());
    return UIView(&parent, data_->file, b.origins());
}

UIView UILayout::Instantiate(std::string_view templateName, RectTransform& parent, std::string name) const {
    const auto* def = LayoutData::Lookup(data_.get(), &LayoutData::templates, templateName);
    // An unknown template builds nothing: the caller gets a view without a root, with the error
    // recorded on it.
    if (!def) {
        UIView v(nullptr, data_->file);
        v.Fail("no template '" + std::string(templateName) + "'");
        return v;
    }
    Builder b;
    // Copied so that the new name stays out of the stored template, which later calls use again.
    // An empty name keeps the template root's own.
    LayoutNode node = def->value;
    if (!name.empty()) node.name = std::move(name);
    RectTransform* rt = b.Build(node, parent.transform());
    return UIView(rt, data_->file, b.origins());
}

bool UILayout::HasTemplate(std::string_view name) const {
    return LayoutData::Lookup(data_.get(), &LayoutData::templates, name) != nullptr;
}

// Finds only colours defined by name; a plain colour or an alpha after '@' is not read here as it
// is in ColorOf.
std::optional<Color> UILayout::FindColor(std::string_view name) const {
    if (const auto* d = LayoutData::Lookup(data_.get(), &LayoutData::colors, name)) return d->value;
    return std::nullopt;
}

} // namespace qm
