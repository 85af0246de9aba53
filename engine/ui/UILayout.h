#pragma once
// A screen described in a file: its elements with their anchors, sizes, sprites, texts and
// fonts, read from XML and built into interface objects by one loader. Code finds the built
// elements by name (UIView) and binds behaviour to them; the look stays in the file.
//
//   <layout name="HUDCanvas" sorting-order="10">
//     <color name="Ink" value="#F4F1E8"/>
//     <style name="Label" font-style="bold" color="Ink"/>
//     <template name="Chip"> <image sprite="RoundedRect(30)" color="Glass@0.6" type="sliced"/> </template>
//     <rect name="HUD" stretch="0">
//       <text name="Level" style="Label" anchor="0 1" pivot="0 1" size="560 40" pos="30 -18" text="LEVEL"/>
//       <use template="Chip" name="Ammo" anchor="1 0" size="230 90" pos="-230 420"/>
//     </rect>
//   </layout>
//
// Element kinds: rect (or group), image, text, button (an image that clicks), canvas-group,
// scroll (a masked scroll view whose content is its child named by content="..."), blocker
// (a clear image that catches pointers). Every element takes name, style (one or more style
// names), anchor / anchor-min / anchor-max, pivot, size, pos, or stretch (insets: one value
// or left bottom right top) and offset-min / offset-max instead of size and pos, rotation
// (degrees), scale, active, mask. Graphics take color and raycast (only buttons, blockers and
// scroll views catch pointers unless raycast="true"); images sprite (UISprites), type
// (simple, sliced, filled), fill-method (horizontal, vertical, radial), fill-origin (left,
// right, bottom, top), fill-amount, fill-clockwise, preserve-aspect, pixels-per-unit; texts
// text (or the element's character data), font (FontFamily), font-size, font-style (normal,
// bold), align (upper-left ... lower-right), rich, line-spacing, wrap, truncate, fit (none,
// width, height, both); buttons interactable, pressed-color, disabled-color; canvas groups
// alpha, interactable, blocks-raycasts, ignore-parent-groups; scroll views horizontal,
// vertical, movement (clamped, unrestricted), inertia, deceleration, sensitivity, content.
//
// Definitions, at the top level: <color name value> (hex, rgb()/rgba() with channels 0..1,
// a colour word, or another palette colour; "Name@0.5" anywhere takes another alpha),
// <sprite name value>, <style name [base] attributes...>, <template name> holding one
// element. <use template="Name" ...> builds a template in place: its attributes apply to the
// instance's root, <set path="Label" .../> to an element inside it, and element children are
// added to the root. A theme (a file with a <theme> root) holds definitions only; a layout
// read with a theme may use all of them, and names must not repeat.
//
// Reading never throws and is safe on any text: the first fault ends it with a message
// "file:line: what", naming the unknown element kind, attribute, colour, sprite, font, style
// or template.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <engine/render/Color.h>

#include "UIView.h"

namespace qm {

class RectTransform;
class Scene;

namespace detail {
struct LayoutData;
}

class UILayout {
public:
    /// Nesting deeper than this is refused.
    static constexpr int kMaxDepth = 48;
    /// A layout that would build more elements than this (templates inside templates) is refused.
    static constexpr int kMaxElements = 20000;

    /// Reads a layout (or a theme) from text. file names it in messages ("ui/hud.xml"); theme,
    /// when given, lends its definitions. Nothing, with error set to "file:line: what", when
    /// the text is not a usable layout.
    static std::optional<UILayout> Parse(std::string_view text, std::string file, const UILayout* theme, std::string& error);

    /// The name the layout was read under.
    const std::string& file() const;
    /// The canvas object's name (the root's name attribute; "Canvas" without one).
    const std::string& name() const;
    /// The canvas's draw order among canvases (sorting-order).
    int sortingOrder() const;

    /// Builds the elements into a new canvas object at the root of scene. The object is left
    /// inactive, so the caller binds behaviour before anything wakes; it activates it.
    UIView BuildCanvas(Scene& scene) const;
    /// Builds the elements under parent, in order.
    UIView BuildInto(RectTransform& parent) const;
    /// Builds one template (this layout's or its theme's) under parent; its root takes name
    /// when one is given. An unknown template builds nothing and leaves an error in the view.
    UIView Instantiate(std::string_view templateName, RectTransform& parent, std::string name = {}) const;
    /// True when the layout or its theme defines the template.
    bool HasTemplate(std::string_view name) const;
    /// A palette colour of the layout or its theme.
    std::optional<Color> FindColor(std::string_view name) const;

private:
    explicit UILayout(std::shared_ptr<const detail::LayoutData> data) : data_(std::move(data)) {}
    std::shared_ptr<const detail::LayoutData> data_;
};

} // namespace qm
