#pragma once
// The cinematic cameras' way through the screen fader: the fade's covered moment runs the
// callback. Without a fader (tests, tools, a scene started on its own) the callback runs at
// once, so nothing that waits on a fade, such as the end of a mission, is ever stranded.

#include <functional>

namespace qm {

class CameraFader {
public:
    /// Fades the screen and calls middle when it is covered; calls middle at once without a fader.
    static void Fade(std::function<void()> middle);
};

} // namespace qm
