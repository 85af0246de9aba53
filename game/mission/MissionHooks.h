#pragma once
// Global services the mission controller calls that register themselves later: the sound
// player and the bullet camera. A hook left empty is skipped.

#include <functional>

namespace qm {

struct MissionHooks {
    /// Plays the music of a hunting ground (ground index + 1).
    std::function<void(int)> playMusic;
    /// Plays a scope sound by index (2 thermal on, 3 thermal off).
    std::function<void(int)> scope;
    /// Starts or stops the tension sound of the final action.
    std::function<void(bool)> onFinalAction;
    /// True while the bullet camera is playing.
    std::function<bool()> actionCameraPlaying;
    /// Shows or hides the HUD's scope overlay by index.
    std::function<void(int, bool)> setScope;
};

} // namespace qm
