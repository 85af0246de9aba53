#pragma once
// A pressable control: a click (down and up on it, no drag between) calls every onClick
// listener when the button and every canvas group above it are interactable. Tints its
// target graphic while pressed or disabled.

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Color.h>

#include "Graphic.h"
#include "IPointerClickHandler.h"
#include "IPointerDownHandler.h"
#include "IPointerUpHandler.h"
#include "UIEvent.h"

namespace qm {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    /// Called on each click.
    UIEvent<> onClick;
    /// The button's own switch; a non-interactable button still catches pointers but does nothing.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Own switch and every canvas group above allow it.
    bool IsInteractable() const;
    /// True while a pointer holds it down.
    bool isPressed() const { return pressed_; }
    /// The graphic tinted by state (the object's own graphic unless set).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// The controller's focus may rest on it (false for controls that have a controller
    /// button of their own).
    bool navigable = true;
    /// The screen's way back: a controller's back button presses it while it can be tapped.
    bool backButton = false;

    /// Clicks from code (keys, tests); ignored when not interactable.
    void Click();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
};

} // namespace qm
