#pragma once
// What the lasting controller asks of services that live above it: the menu's message boxes,
// rewarded videos, the sound player. Each is an interface its owner implements; app/ (for the
// lasting services) and the menu scene's builder (for its boxes) hand them over once, and a
// handle empties by itself when its owner goes. Calls to a service that is not there are
// skipped, so the controller works in a mission, in tests and before start-up.

#include <functional>
#include <string>

namespace qm {

/// The menu's message boxes.
class DialogService {
public:
    virtual ~DialogService() = default;
    /// Opens the message box: title, message, the button's text, what the button calls, and
    /// whether a coin (else a levels) picture shows.
    virtual void ShowDialog(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                            std::function<void(bool)> buttonCall, bool showCoinsIcon) = 0;
    /// Shows the watch-to-remove-ads progress ("2/5") on the menu's labels.
    virtual void ShowRemoveAdsProgress(const std::string& progress) = 0;
};

/// Rewarded videos.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    /// Shows a rewarded video; the controller has stored the caller's callback and the
    /// placement. A video watched to its end reports Controller::ActionVideo(true); one closed
    /// early, or none to show, reports nothing.
    virtual void ShowRewardedAd() = 0;
};

/// The sound player's switches.
class SoundSettings {
public:
    virtual ~SoundSettings() = default;
    /// Music on or off, at once.
    virtual void SetMusic(bool on) = 0;
    /// Sound effects on or off, at once.
    virtual void SetSoundEffect(bool on) = 0;
};

} // namespace qm
