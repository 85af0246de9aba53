#pragma once
// The pieces every screen is made of, for code that builds interface objects: a rect placed
// in its parent, an image, a text, a button. The layout loader (UILayout) builds through
// these too, so a screen from a layout file and one made in code are made the same way.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include <engine/render/Color.h>

#include "ContentSizeFitter.h"
#include "Font.h"
#include "Image.h"
#include "Text.h"

namespace qm {

class Button;
class FontFamily;
class RectTransform;
class Sprite;
class Transform;

class UIKit {
public:
    /// Where a rect sits in its parent; canvas units, y up (RectTransform.h has the arithmetic).
    struct Place {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};  ///< anchor corners, fractions of the parent, 0..1
        glm::vec2 pivot{0.5f};                       ///< the point it turns and scales about, 0..1
        glm::vec2 position{0.f};                     ///< the pivot's offset from the anchors
        glm::vec2 size{100.f};                       ///< size beyond the anchors' span (the size when they meet)
        std::optional<glm::vec2> offsetMin, offsetMax; ///< corner distances from the anchors; set last, over size and position
        float rotation = 0.f;                        ///< about the pivot, degrees, counter-clockwise
        glm::vec2 scale{1.f};                        ///< about the pivot

        /// Anchors and pivot at one point of the parent, with a size and an offset.
        static Place At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.f, 0.f}, glm::vec2 pivot = {0.5f, 0.5f});
        /// Fills the parent, inset canvas units from every edge.
        static Place Fill(float inset = 0.f);
        /// Writes the place into a rect (and its transform's rotation and scale).
        void ApplyTo(RectTransform& rt) const;
    };

    /// How an image draws.
    struct ImageLook {
        std::shared_ptr<Sprite> sprite;              ///< nullptr: a solid rect of the colour
        Color color = Color::white();
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;                          ///< Image's origin constants
        float fillAmount = 1.f;                      ///< 0..1
        bool fillClockwise = true;
        bool preserveAspect = false;
        float pixelsPerUnit = 1.f;                   ///< scale of sliced borders
        bool raycast = false;                        ///< catches pointers; decoration does not, so drags reach what lies beneath
    };

    /// How a text draws.
    struct TextLook {
        int size = 32;                               ///< canvas units, 1..300
        TextAnchor align = TextAnchor::UpperLeft;
        FontStyle style = FontStyle::Normal;
        Color color = Color::white();
        std::shared_ptr<const FontFamily> font;      ///< nullptr: the interface font
        bool rich = true;                            ///< reads <color>, <b>, <size> tags
        float lineSpacing = 1.f;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Overflow;
        FitMode fitWidth = FitMode::Unconstrained;   ///< either fit adds a content-size fitter
        FitMode fitHeight = FitMode::Unconstrained;
        bool raycast = false;                        ///< catches pointers
    };

    /// A new interface object under parent, placed.
    static RectTransform* Rect(std::string name, RectTransform& parent, const Place& place);
    static RectTransform* Rect(std::string name, Transform& parent, const Place& place);
    /// Adds an image to the object.
    static Image* AddImage(RectTransform& rt, const ImageLook& look);
    /// Adds a text (and a content-size fitter when the look fits either way).
    static Text* AddText(RectTransform& rt, std::string text, const TextLook& look);
    /// Adds an image and a button that tints it while pressed or disabled.
    static Button* AddButton(RectTransform& rt, const ImageLook& look);
};

} // namespace qm
