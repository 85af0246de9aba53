#pragma once
// Desktop keys and mouse buttons that press the game's virtual buttons: one table.

#include <string>
#include <string_view>
#include <vector>

namespace qm::app {

struct KeyBinding {
    const char* key;    // lower-case key name as the window reports it, or "mouse right"
    const char* button; // virtual button name
};

class KeyBindings {
public:
    /// Every binding; a key may press several buttons (escape is the mission's pause and
    /// the menu's back), a button may have several keys.
    static const KeyBinding* Table(std::size_t& count);
    /// The buttons a key presses, in table order; empty when none.
    static std::vector<std::string_view> ButtonsFor(std::string_view key);
};

} // namespace qm::app
