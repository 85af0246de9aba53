#pragma once
// The system's Wi-Fi settings screen. On the phone it is an activity started with the
// action "android.settings.WIFI_SETTINGS"; the stand-in records the request.

namespace qm {

class WifiSettingsScreen {
public:
    /// available false: the screen cannot be opened (as on a device without one).
    explicit WifiSettingsScreen(bool available = true) : available_(available) {}

    /// Asks the system to open the screen; false (and a log line) when it cannot.
    bool Open();
    /// How many times it was opened.
    int OpenCount() const { return opened_; }
    /// Sets whether the screen can be opened.
    void SetAvailable(bool available) { available_ = available; }

    /// The system action that opens the screen.
    static constexpr const char* kAction = "android.settings.WIFI_SETTINGS";

private:
    bool available_;
    int opened_ = 0;
};

} // namespace qm
