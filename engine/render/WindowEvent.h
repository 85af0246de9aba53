#pragma once
// A platform event, already in engine terms: pointer positions in drawable pixels with the
// origin at the bottom left, keys by lower-case name ("space", "a", "escape", "left shift").

#include <string>

#include <glm/vec2.hpp>

namespace qm {

struct WindowEvent {
    /// FocusLost / FocusGained and Minimized / Restored tell whether the player is looking at
    /// the game (a phone's app going to the background arrives as Minimized, its return as Restored).
    enum class Type { Quit, Resized, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel, FocusLost, FocusGained, Minimized, Restored };
    Type type = Type::Quit;
    /// Pointer: the mouse is -1 (any button), fingers are 0, 1, 2... in the order they touched.
    int pointerId = -1;
    /// Mouse button for mouse pointer events: 0 left, 1 right, 2 middle.
    int button = 0;
    /// Pointer position, pixels, origin bottom left.
    glm::vec2 position{0.f};
    /// Wheel steps (y up positive) or the new size for Resized (pixels).
    glm::vec2 amount{0.f};
    /// Key name for key events.
    std::string key;
    /// True for a key event repeated by the keyboard while held.
    bool repeat = false;
};

} // namespace qm
