#pragma once
// Where the window's input goes: keys and mouse buttons press virtual buttons (KeyBindings),
// the left mouse button and fingers are pointers, controllers press virtual buttons and move
// virtual axes (GamepadBindings). Everything passes through the input feed, so a recording
// sees it all. A controller pulled out lets go of everything it held and pauses a mission.

#include <map>
#include <set>
#include <string>

#include <engine/render/WindowEvent.h>

namespace qm {
class InputFeed;
}

namespace qm::app {

class InputRouter {
public:
    explicit InputRouter(InputFeed& feed) : feed_(feed) {}

    /// Hands one input event on; false when it was not an input event (quit, focus, size).
    bool Route(const WindowEvent& e);
    /// Controllers plugged in now.
    int pads() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        std::map<std::string, int, std::less<>> held; // virtual button -> controls of this pad holding it
        std::set<std::string, std::less<>> axes;      // virtual axes this pad has moved
        std::map<std::string, bool, std::less<>> sides; // "axis/button" -> held by the axis
    };
    void Key(const std::string& key, bool down);
    void Hold(Pad& pad, const char* button, bool down);
    void PadButton(Pad& pad, std::string_view control, bool down);
    void PadAxis(Pad& pad, std::string_view axis, float value);
    void Unplugged(int id);

    InputFeed& feed_;
    std::map<int, Pad> pads_;
};

} // namespace qm::app
