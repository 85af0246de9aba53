#pragma once
// A platform event, already in engine terms: pointer positions in drawable pixels with the
// origin at the bottom left, keys by lower-case name ("space", "a", "escape", "left shift").

#include <string>

#include <glm/vec2.hpp>

namespace qm {

struct WindowEvent {
    /// FocusLost / FocusGained and Minimized / Restored tell whether the player is looking at
    /// the game (a phone's app going to the background arrives as Minimized, its return as Restored).
    /// PadAdded / PadRemoved: a game controller was plugged in or pulled out; PadButtonDown /
    /// PadButtonUp and PadAxis come from a plugged controller, named as SDL's controller
    /// database names them ("a", "dpup", "leftshoulder"; axes "rightx", "lefttrigger").
    enum class Type {
        Quit, Resized, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel, FocusLost, FocusGained, Minimized, Restored,
        PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxis
    };
    Type type = Type::Quit;
    /// Pointer: the mouse is -1 (any button), fingers are 0, 1, 2... in the order they touched.
    int pointerId = -1;
    /// Mouse button for mouse pointer events: 0 left, 1 right, 2 middle.
    int button = 0;
    /// Pointer position, pixels, origin bottom left.
    glm::vec2 position{0.f};
    /// Wheel steps (y up positive) or the new size for Resized (pixels).
    glm::vec2 amount{0.f};
    /// Key name for key events; button or axis name for controller events.
    std::string key;
    /// Controller events: the controller's id, unique while it stays plugged in.
    int pad = -1;
    /// PadAxis: the axis position, -1..1 for sticks (y down positive, as on the controller),
    /// 0..1 for triggers.
    float value = 0.f;
    /// True for a key event repeated by the keyboard while held.
    bool repeat = false;
};

} // namespace qm
