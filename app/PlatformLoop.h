#pragma once
// The frame loop around the engine: a window with rendering, input and sound, or a headless
// run with the null renderer and the null sound device.

#include "Options.h"

namespace qm {
class Engine;
}

namespace qm::app {

/// Runs frames until the window closes, the game asks to quit or opt.frames have run; writes opt.screenshot after
/// the last frame. Returns the process exit code.
int RunPlatformLoop(Engine& engine, const Options& opt);

} // namespace qm::app
