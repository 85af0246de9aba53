#pragma once
// What the persistent controller reaches in services that register themselves later: the
// menu's dialog box, the ad service, the sound player, the screen. A hook left empty is
// skipped, so the controller works in a mission, in tests and before start-up. Analytics go
// straight to the platform's services instead.

#include <functional>
#include <string>

namespace qm {

struct ControllerHooks {
    /// Opens the menu's dialog box (title, message, button, callback, coin icon); empty outside the menu.
    std::function<void(const std::string&, const std::string&, const std::string&, std::function<void(bool)>, bool)> showDialog;
    /// Shows a rewarded video for a placement; calls back with true when the reward was earned.
    std::function<void(std::function<void(bool)>, const std::string&)> rewardedVideo;
    /// Keeps the screen from sleeping.
    std::function<void()> keepScreenOn;
    /// Applies a graphics quality level.
    std::function<void(int)> setQuality;
    /// Turns music on or off.
    std::function<void(bool)> setMusic;
    /// Turns sound effects on or off.
    std::function<void(bool)> setSoundEffect;
    /// Shows the remove-ads progress ("2/5") in the menu's labels; empty outside the menu.
    std::function<void(const std::string&)> removeAdsLabel;
};

} // namespace qm
