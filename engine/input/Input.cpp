/*
 * Buttons and axes are written through an instance and read through static calls on the current
 * one. Press and Release change the held state at once but leave their edges pending; BeginFrame
 * publishes those for one frame. A write creates an unknown name, while a read gives false or 0
 * and adds nothing.
 */
#include "Input.h"

namespace qm {
namespace {
Input* g_input = nullptr;
}

Input::Input() : previous_(g_input) { g_input = this; }
Input::~Input() {
    // Instances nest like a stack, so destroy them in reverse order of creation.
    if (g_input == this) g_input = previous_;
}

Input& Input::Get() { return *g_input; }
bool Input::Exists() { return g_input != nullptr; }

Input::Button& Input::At(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    return it->second;
}

const Input::Button* Input::Find(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::GetButton(std::string_view name) {
    if (!g_input) return false;
    const Button* b = g_input->Find(name);
    // Counting down as well lets a press and release between two frames read as held for one
    // frame.
    return b && (b->held || b->down);
}

bool Input::GetButtonDown(std::string_view name) {
    if (!g_input) return false;
    const Button* b = g_input->Find(name);
    return b && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
    if (!g_input) return false;
    const Button* b = g_input->Find(name);
    return b && b->up;
}

float Input::GetAxis(std::string_view name) {
    if (!g_input) return 0.f;
    auto it = g_input->axes_.find(name);
    return it == g_input->axes_.end() ? 0.f : it->second;
}

void Input::Press(std::string_view name) {
    Button& b = At(name);
    // Repeated presses of a held button add no second down edge.
    if (b.held) return;
    b.held = true;
    b.pendingDown = true;
}

void Input::Release(std::string_view name) {
    Button& b = At(name);
    if (!b.held && !b.pendingDown) return;
    b.held = false;
    b.pendingUp = true;
}

void Input::ForceRelease(std::string_view name) {
    Button& b = At(name);
    // A blank state also drops current and pending edges, so a press not yet latched is lost.
    b = Button{};
}

void Input::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void Input::Reset() {
    // Pending edges go too, so no up edge follows.
    buttons_.clear();
    for (auto& [n, v] : axes_) v = 0.f;
}

void Input::BeginFrame() {
    for (auto& [n, b] : buttons_) {
        b.down = b.pendingDown;
        b.up = b.pendingUp;
        b.pendingDown = b.pendingUp = false;
    }
}

} // namespace qm
