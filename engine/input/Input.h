#pragma once
// Named virtual buttons and axes. On-screen controls, desktop keys and tests press the same
// names; gameplay reads them. Edges (down, up) are latched at the start of a frame, so a
// press and release between two frames still reads as one down and one up.

#include <string>
#include <string_view>
#include <unordered_map>

#include <engine/core/System.h>

namespace qm {

class Input : public System {
public:
    Input();
    ~Input() override;

    /// The engine's input (the one created last).
    static Input& Get();
    /// True when an input system exists.
    static bool Exists();

    /// True while the button is held.
    static bool GetButton(std::string_view name);
    /// True in the frame the button went down.
    static bool GetButtonDown(std::string_view name);
    /// True in the frame the button went up.
    static bool GetButtonUp(std::string_view name);
    /// The axis value, usually -1..1; 0 for an unknown axis.
    static float GetAxis(std::string_view name);

    /// Presses a button (takes effect as a down edge in the next frame).
    void Press(std::string_view name);
    /// Releases a button (an up edge in the next frame).
    void Release(std::string_view name);
    /// Releases a button at once, with no up edge; gameplay uses it to cancel a held
    /// control (a fired trigger, a dropped aim).
    void ForceRelease(std::string_view name);
    /// Sets an axis value.
    void SetAxis(std::string_view name, float value);
    /// Releases every button and zeroes every axis.
    void Reset();

    void BeginFrame() override;
    int Order() const override { return -100; }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool pendingDown = false;
        bool pendingUp = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Button& At(std::string_view name);
    const Button* Find(std::string_view name) const;

    std::unordered_map<std::string, Button, Hash, std::equal_to<>> buttons_;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> axes_;
    Input* previous_ = nullptr;
};

} // namespace qm
