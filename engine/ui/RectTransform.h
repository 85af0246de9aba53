#pragma once
// The rectangle of an interface object, placed inside its parent's rectangle. Sits next to
// the object's Transform: anchoredPosition is the position; the Transform's local scale
// (x, y) and z rotation (degrees) turn and scale the rectangle about its pivot. Units are
// canvas units (the 1920 x 1080 reference of the canvas), y up.
//
//   anchor corners  = parent rect min + anchorMin / anchorMax * parent size
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position  = lerp(anchor corners, pivot) + anchoredPosition
//   rect (local)    = (-pivot * size, size), relative to the pivot position

#include <string>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/render/Rect.h>

namespace qm {

class Canvas;

class RectTransform : public Component {
public:
    /// Creates an interface object with a RectTransform under parent (nullptr: the active scene's root).
    static RectTransform* Create(std::string name, Transform* parent);
    /// As Create, under another rect.
    static RectTransform* Create(std::string name, RectTransform* parent);

    /// Anchor corners as fractions of the parent rect, 0..1 each.
    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    /// Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    /// The point the rect turns and scales about, as a fraction of its size.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    /// Offset of the pivot from the anchor reference point, canvas units.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    /// Size beyond the anchors' span, canvas units (the plain size when the anchors meet).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
    /// Distance of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 v);
    /// Fills the parent: anchors 0..1, offsets zero (plus insets, canvas units, when given).
    void Stretch(float inset = 0.f);
    /// Anchors and pivot at one point of the parent (0..1 each), with a size and an offset.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f});

    /// The rect relative to the pivot position, canvas units.
    Rect rect() const;
    /// The parent's rect in the parent's local space (the canvas rect at the root).
    Rect parentRect() const;
    /// Local canvas units of this rect to the canvas's units (y up, origin bottom left).
    glm::mat3 localToCanvas() const;
    /// Local to screen pixels (origin bottom left).
    glm::mat3 localToScreen() const;
    /// The four corners in screen pixels: bottom left, top left, top right, bottom right.
    void GetScreenCorners(glm::vec2 out[4]) const;
    /// The screen-pixel box around the corners.
    Rect screenRect() const;
    /// A screen point in this rect's local space; false when the transform cannot be inverted.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
    /// True when a screen point lies inside the rect.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    /// The canvas this object is drawn by (the nearest in the parents), or nullptr.
    Canvas* canvas() const;

private:
    glm::vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.f}, sizeDelta_{100.f, 100.f};
};

} // namespace qm
