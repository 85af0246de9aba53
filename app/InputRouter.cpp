/*
 * Turns window events into calls on the input feed. Route picks the path by event type: keys go
 * through the key table, pointers and the wheel go straight on, and controller events go through
 * the gamepad tables. Each controller has its own record of what it holds, which is what lets
 * Unplugged undo exactly that controller's input.
 */
#include "InputRouter.h"

#include <engine/ui/InputFeed.h>

#include "GamepadBindings.h"
#include "KeyBindings.h"

namespace qm::app {

void InputRouter::Key(const std::string& key, bool down) {
    for (const std::string_view button : KeyBindings::ButtonsFor(key)) {
        if (down) feed_.Press(button);
        else feed_.Release(button);
    }
}

// Counts the controls that hold a button, so it is pressed with the first and released with the
// last. With "b" and "dpright" both down, "Right" stands at 2, and letting one go keeps it
// pressed. A release without a press is ignored.
void InputRouter::Hold(Pad& pad, const char* button, bool down) {
    if (!button) return;
    int& n = pad.held[button];
    if (down) {
        if (n++ == 0) feed_.Press(button);
    } else if (n > 0 && --n == 0) {
        feed_.Release(button);
    }
}

void InputRouter::PadButton(Pad& pad, std::string_view control, bool down) {
    std::size_t count = 0;
    const PadButtonBinding* table = GamepadBindings::Buttons(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (control != table[i].control) continue;
        for (const char* b : table[i].buttons) Hold(pad, b, down);
    }
}

void InputRouter::PadAxis(Pad& pad, std::string_view axis, float value) {
    std::size_t count = 0;
    const PadAxisBinding* table = GamepadBindings::Axes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PadAxisBinding& b = table[i];
        if (axis != b.axis) continue;
        if (b.virtualAxis) {
            feed_.SetAxis(b.virtualAxis, b.flip ? -value : value);
            // Remembered so that Unplugged can set the axis back to zero.
            pad.axes.insert(b.virtualAxis);
        }
        // Each side holds its button past the press point and lets go a little inside it, so a
        // trigger resting near the point does not flicker.
        auto side = [&](const char* button, float deflection) {
            if (!button) return;
            bool& held = pad.sides[std::string(axis) + "/" + button];
            // With a press point of 0.5, the button goes down above 0.5 and comes up at about
            // 0.333 or less.
            const bool now = held ? deflection > b.press * (2.f / 3.f) : deflection > b.press;
            // Only a change reaches Hold; otherwise each axis event would raise its count again.
            if (now != held) Hold(pad, button, now);
            held = now;
        };
        // Negating the value lets one test serve both sides: "leftx" at -0.7 is a deflection of
        // 0.7 for "NavLeft" and -0.7 for "NavRight".
        side(b.below, -value);
        side(b.above, value);
    }
}

void InputRouter::Unplugged(int id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // One release per button is enough, however many controls held it.
    for (const auto& [button, n] : it->second.held) {
        if (n > 0) feed_.Release(button);
    }
    for (const std::string& axis : it->second.axes) feed_.SetAxis(axis, 0.f);
    pads_.erase(it);
    // The hunt waits for the player to reach for the keyboard or plug the pad back in.
    feed_.Press("Suspend");
    feed_.Release("Suspend");
}

bool InputRouter::Route(const WindowEvent& e) {
    using T = WindowEvent::Type;
    switch (e.type) {
    case T::KeyDown:
        // Repeats are dropped but still count as handled.
        if (!e.repeat) Key(e.key, true);
        return true;
    case T::KeyUp:
        Key(e.key, false);
        return true;
    case T::PointerDown:
    case T::PointerUp: {
        const bool down = e.type == T::PointerDown;
        if (e.pointerId == -1 && e.button != 0) {
            if (e.button == 1) Key("mouse right", down); // the right button aims
            return true;                                // only the left button is a finger
        }
        if (down) feed_.PointerDown(e.pointerId, e.position);
        else feed_.PointerUp(e.pointerId, e.position);
        return true;
    }
    case T::PointerMove:
        feed_.PointerMove(e.pointerId, e.position);
        return true;
    case T::Wheel:
        feed_.Scroll(e.position, e.amount);
        return true;
    case T::PadAdded:
        // Indexing creates an empty record, so pads() counts the controller before it sends any
        // input.
        pads_[e.pad];
        return true;
    case T::PadRemoved:
        Unplugged(e.pad);
        return true;
    case T::PadButtonDown:
    case T::PadButtonUp:
        PadButton(pads_[e.pad], e.key, e.type == T::PadButtonDown);
        return true;
    case T::PadAxis:
        PadAxis(pads_[e.pad], e.key, e.value);
        return true;
    default:
        return false;
    }
}

} // namespace qm::app
