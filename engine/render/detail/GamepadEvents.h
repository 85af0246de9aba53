#pragma once
// Turns one SDL controller event into a WindowEvent; shared by the window and Gamepads.

#include <SDL.h>

#include "../WindowEvent.h"

namespace qm::detail {

/// True when e was a controller event; out then holds it in engine terms. Opens controllers
/// as they are plugged in and closes them as they go.
bool TranslatePadEvent(const SDL_Event& e, WindowEvent& out);

} // namespace qm::detail
