#pragma once
// A HUD control that presses one of the named virtual buttons: held while a finger holds it,
// or switched on and off by taps. Shows its state by shrinking a little while on and by its
// highlight (its first child), when it has one.

#include <string>

#include <engine/core/Component.h>
#include <engine/ui/IPointerClickHandler.h>
#include <engine/ui/IPointerDownHandler.h>
#include <engine/ui/IPointerUpHandler.h>

namespace qm {

class GameplayUIButton : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    /// How a finger drives the virtual button.
    enum class Mode {
        Hold,   ///< pressed while the finger is down
        Toggle, ///< each tap presses or releases it
    };

    std::string buttonName;  ///< the virtual button ("Fire1", "Aim", ...)
    Mode mode = Mode::Hold;  ///< how it is driven
    bool highlightChild = false; ///< the first child shows the button's on state

    /// True while the virtual button is held.
    bool IsOn() const;

    /// Hold: presses the virtual button.
    void OnPointerDown(PointerEventData& e) override;
    /// Hold: releases it.
    void OnPointerUp(PointerEventData& e) override;
    /// Toggle: presses or releases it.
    void OnPointerClick(PointerEventData& e) override;
    /// Shows the state.
    void LateUpdate() override;
    /// A held press ends with the control.
    void OnDisable() override;

private:
    bool pressedByMe_ = false;
};

} // namespace qm
