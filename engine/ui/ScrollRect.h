#pragma once
// A scroll view: dragging inside it moves its content within the viewport, horizontally
// and/or vertically, kept inside the viewport (Clamped) and gliding on after release when
// inertia is on. The mouse wheel scrolls it too (a vertical wheel scrolls a view that only
// moves horizontally). Turning both axes off locks it. Normalised position: 0 left / bottom,
// 1 right / top.

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "IBeginDragHandler.h"
#include "IDragHandler.h"
#include "IEndDragHandler.h"
#include "IPointerDownHandler.h"
#include "IScrollHandler.h"
#include "RectTransform.h"
#include "UIEvent.h"

namespace qm {

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IPointerDownHandler, public IScrollHandler {
public:
    /// What moves (usually a child of the viewport).
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    /// The visible window (this object's rect unless set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    /// Axes that scroll.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    /// Keeps moving after release, slowing by decelerationRate per second (0..1 kept).
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Canvas units the content moves per wheel step.
    float scrollSensitivity = 40.f;
    /// Called whenever the normalised position changes.
    UIEvent<glm::vec2> onValueChanged;

    /// Both axes, 0..1.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    /// Current glide speed, canvas units per second.
    glm::vec2 velocity() const { return velocity_; }
    /// Stops gliding.
    void StopMovement() { velocity_ = {0, 0}; }
    /// True while a pointer drags it.
    bool dragging() const { return dragging_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Span {
        glm::vec2 viewMin, viewMax, contentMin, contentMax;
    };
    bool Measure(Span& s) const;
    void MoveContent(glm::vec2 delta);
    void Clamp();

    Ref<RectTransform> content_, viewport_;
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    int dragPointer_ = -2;
};

} // namespace qm
