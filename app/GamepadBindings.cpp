#include "GamepadBindings.h"

namespace qm::app {
namespace {

// In a mission: the right stick looks, the left trigger raises the scope, the right trigger
// fires, the shoulders step the zoom, A reloads, Y switches thermal view, X and B sidestep,
// Start pauses. On screens with buttons: the d-pad (or the left stick) moves the focus, A taps
// the focused button, B goes back (the menu's "Back", or a screen's back button).
constexpr PadButtonBinding kButtons[] = {
    {"a", {"Submit", "Reload"}},
    {"b", {"Cancel", "Back", "Right"}},
    {"x", {"Left"}},
    {"y", {"Thermal"}},
    {"start", {"Pause"}},
    {"back", {"Pause"}},
    {"leftshoulder", {"ZoomOut"}},
    {"rightshoulder", {"ZoomIn"}},
    {"dpup", {"NavUp"}},
    {"dpdown", {"NavDown"}},
    {"dpleft", {"NavLeft", "Left"}},
    {"dpright", {"NavRight", "Right"}},
};

constexpr PadAxisBinding kAxes[] = {
    {"rightx", "Look X", false, nullptr, nullptr, 0.f},
    {"righty", "Look Y", true, nullptr, nullptr, 0.f},
    {"lefttrigger", nullptr, false, nullptr, "Aim", 0.5f},
    {"righttrigger", nullptr, false, nullptr, "Fire1", 0.5f},
    {"leftx", nullptr, false, "NavLeft", "NavRight", 0.6f},
    {"lefty", nullptr, false, "NavUp", "NavDown", 0.6f},
};

} // namespace

const PadButtonBinding* GamepadBindings::Buttons(std::size_t& count) {
    count = sizeof kButtons / sizeof kButtons[0];
    return kButtons;
}

const PadAxisBinding* GamepadBindings::Axes(std::size_t& count) {
    count = sizeof kAxes / sizeof kAxes[0];
    return kAxes;
}

} // namespace qm::app
