#pragma once
// SDL's game controllers, plugged in and pulled out at any time. The window reports their
// events with the rest; a run without a window (headless, tests) polls them here. Controllers
// present at start arrive as PadAdded events like the ones plugged in later.

#include "WindowEvent.h"

namespace qm {

class Gamepads {
public:
    /// Starts SDL's controller support once; false (logged once) when the platform has none.
    static bool Start();
    /// Without a window: takes the next controller event, skipping every other kind; false
    /// when there is none. Starts the controller support when needed.
    static bool PollEvent(WindowEvent& out);
    /// Controllers plugged in and opened now.
    static int Count();
    /// Closes every controller and stops the support (the end of a test).
    static void Stop();
};

} // namespace qm
