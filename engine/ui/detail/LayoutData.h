#pragma once
// A read layout: its definitions and its elements, checked and ready to build. Private to
// UILayout (the reader fills it, the builder walks it).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/render/Color.h>

#include "../ScrollRect.h"
#include "../UIKit.h"
#include "../UISprites.h"

namespace qm::detail {

enum class ElementKind { Rect, Image, Text, Button, CanvasGroup, Scroll, Blocker };

/// One element and what it is made of.
struct LayoutNode {
    ElementKind kind = ElementKind::Rect;
    std::string name;
    std::string origin;                 ///< "file:line" where it was written
    UIKit::Place place;
    bool active = true;
    bool mask = false;                  ///< clips its children (RectMask2D)

    // Graphics: the image of images, buttons, scroll views and blockers; the text of texts.
    UISprites::Spec sprite;
    UIKit::ImageLook image;             ///< its sprite is drawn from `sprite` when built
    enum class Origin { Unset, Left, Right, Bottom, Top } fillOrigin = Origin::Unset;
    std::string text;
    UIKit::TextLook textLook;

    // Buttons and canvas groups.
    bool interactable = true;
    std::optional<Color> pressedColor, disabledColor;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Scroll views.
    bool horizontal = true, vertical = true;
    MovementType movement = MovementType::Clamped;
    bool inertia = true;
    float deceleration = 0.135f;
    float sensitivity = 40.f;
    std::string content = "Content";

    std::vector<LayoutNode> children;
};

/// A named bag of attributes, applied in order before an element's own.
struct LayoutStyle {
    std::string base; ///< a style applied first
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string origin;
};

template <typename T> struct Defined {
    T value;
    std::string origin; ///< "file:line"
};

struct LayoutData {
    std::string file;
    bool theme = false;
    std::shared_ptr<const LayoutData> base; ///< the theme lending its definitions

    std::string name = "Canvas";
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;

    std::map<std::string, Defined<Color>, std::less<>> colors;
    std::map<std::string, Defined<UISprites::Spec>, std::less<>> sprites;
    std::map<std::string, LayoutStyle, std::less<>> styles;
    std::map<std::string, Defined<LayoutNode>, std::less<>> templates;
    std::vector<LayoutNode> elements;

    /// A definition here or in the base, nullptr when neither has it.
    template <typename Map> static auto Lookup(const LayoutData* d, Map LayoutData::*map, std::string_view name)
        -> decltype(&(d->*map).begin()->second) {
        for (; d; d = d->base.get()) {
            auto it = (d->*map).find(name);
            if (it != (d->*map).end()) return &it->second;
        }
        return nullptr;
    }
};

} // namespace qm::detail
