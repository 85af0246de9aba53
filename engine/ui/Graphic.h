#pragma once
// Base of everything an interface draws (images, texts). Needs a RectTransform on its object
// (added when missing). Drawn by its canvas in sibling order: later siblings lie on top.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/render/Color.h>
#include <engine/render/Rect.h>

namespace qm {

class RectTransform;
class SpriteBatch;

/// What a graphic needs to draw itself this frame.
struct GraphicDrawContext {
    SpriteBatch& batch;
    glm::mat3 toScreen;  ///< local canvas units to screen pixels
    Rect rect;           ///< the graphic's local rect
    Color tint;          ///< multiplies the graphic's colour (group alpha, control state)
    float scaleFactor;   ///< screen pixels per canvas unit
};

class Graphic : public Component {
public:
    /// Base colour; multiplied with the sprite or glyphs.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Shortcut: the colour with another alpha.
    void SetAlpha(float a) { color_.a = a; }
    /// Whether it catches pointers (invisible graphics still catch them while this is on).
    bool raycastTarget = true;
    /// A control's state tint (pressed, disabled); multiplied with the colour when drawn.
    const Color& stateTint() const { return stateTint_; }
    void SetStateTint(const Color& c) { stateTint_ = c; }

    /// The object's RectTransform.
    RectTransform& rectTransform() const;
    /// Adds this frame's triangles.
    virtual void Draw(const GraphicDrawContext& ctx) = 0;
    /// Whether a point of the local rect catches the pointer (the whole rect by default).
    virtual bool IsRaycastLocationValid(glm::vec2 local, const Rect& rect) const { return rect.Contains(local); }

    void Awake() override;

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    mutable RectTransform* rect_ = nullptr;
};

} // namespace qm
