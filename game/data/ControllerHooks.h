#pragma once
// What the persistent controller reaches in services that register themselves later: the
// menu's dialog box, the ad service, analytics, the sound player, the screen. A hook left
// empty is skipped, so the controller works in a mission, in tests and before start-up.

#include <functional>
#include <string>

namespace qm {

struct ControllerHooks {
    /// Opens the menu's dialog box (title, message, button, callback, coin icon); empty outside the menu.
    std::function<void(const std::string&, const std::string&, const std::string&, std::function<void(bool)>, bool)> showDialog;
    /// Shows a rewarded video for a placement; calls back with true when the reward was earned.
    std::function<void(std::function<void(bool)>, const std::string&)> rewardedVideo;
    /// Sends an analytics design event by name.
    std::function<void(const std::string&)> designEvent;
    /// Sends an analytics progression event (1 start, 2 completed, 3 failed).
    std::function<void(int)> customEvent;
    /// Starts the outside services (analytics, remote settings) once, when the controller is created.
    std::function<void()> startServices;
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
