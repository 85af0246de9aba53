#include "KeyBindings.h"

namespace qm::app {
namespace {

constexpr KeyBinding kBindings[] = {
    {"space", "Fire1"},        {"return", "Fire1"},  {"mouse right", "Aim"}, {"a", "Aim"},
    {"r", "Reload"},           {"q", "Left"},        {"e", "Right"},         {"t", "Thermal"},
    {"escape", "Pause"},       {"ac back", "Pause"}, {"n", "Next"},
    {"escape", "Back"},        {"ac back", "Back"},
    // The left mouse button is a finger: it drags the look and presses the HUD's buttons.
    {"left", "Left"},          {"right", "Right"},   {"g", "ThrowGrenade"},  {"v", "Melee"},
};

} // namespace

const KeyBinding* KeyBindings::Table(std::size_t& count) {
    count = sizeof kBindings / sizeof kBindings[0];
    return kBindings;
}

std::vector<std::string_view> KeyBindings::ButtonsFor(std::string_view key) {
    std::vector<std::string_view> out;
    for (const auto& b : kBindings) {
        if (key == b.key) out.emplace_back(b.button);
    }
    return out;
}

} // namespace qm::app
