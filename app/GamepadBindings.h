#pragma once
// A game controller's buttons and sticks on the game's virtual buttons and axes: one table,
// beside the keyboard's. Names are SDL's controller names ("a", "dpleft", "righttrigger").

#include <cstddef>

namespace qm::app {

struct PadButtonBinding {
    const char* control;    // controller button
    const char* buttons[3]; // virtual buttons it holds (unused entries null)
};

struct PadAxisBinding {
    const char* axis;        // controller axis
    const char* virtualAxis; // virtual axis it sets (null: none), -1..1
    bool flip;               // the virtual axis runs the other way (sticks report y down)
    const char* below;       // virtual button held while the axis is below -press (null: none)
    const char* above;       // virtual button held while the axis is above press (null: none)
    float press;             // deflection that holds the buttons; they let go at two thirds of it
};

class GamepadBindings {
public:
    /// Every button binding.
    static const PadButtonBinding* Buttons(std::size_t& count);
    /// Every axis binding.
    static const PadAxisBinding* Axes(std::size_t& count);
};

} // namespace qm::app
