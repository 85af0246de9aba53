#pragma once
// Desktop keys and mouse buttons that press the game's virtual buttons: one table.

#include <string>
#include <string_view>

namespace qm::app {

struct KeyBinding {
    const char* key;    // lower-case key name as the window reports it, or "mouse right"
    const char* button; // virtual button name
};

class KeyBindings {
public:
    /// Every binding; a key may press one button, a button may have several keys.
    static const KeyBinding* Table(std::size_t& count);
    /// The button a key presses, or empty.
    static std::string_view ButtonFor(std::string_view key);
};

} // namespace qm::app
