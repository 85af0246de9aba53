#pragma once
// The full-screen panels of the mission's heads-up display.

namespace qm {

/// A HUD panel.
enum class ScreenName : int { HUD = 0, None = 1, Start = 2, End = 3, Action = 4, Paused = 5, Loading = 6 };

} // namespace qm
