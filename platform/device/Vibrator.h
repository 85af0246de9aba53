#pragma once
// The phone's vibrator. The stand-in records each request so tests (and a debug overlay)
// can see what the game asked for.

#include <cstdint>
#include <vector>

#include <platform/device/VibratorSettings.h>

namespace qm {

struct Vibration {
    std::vector<std::int64_t> pattern; ///< milliseconds: one duration, or off/on/off/on... for a pattern
    int repeat = -1;                   ///< index in pattern to repeat from; -1 once
    bool isPattern = false;            ///< true when given as a pattern
};

class Vibrator {
public:
    /// A vibrator as settings say.
    explicit Vibrator(VibratorSettings settings = {}) : settings_(settings) {}

    /// True when the device has a vibrator.
    bool HasVibrator() const { return settings_.hasVibrator; }
    /// Vibrates for ms milliseconds; ignored for ms <= 0 or without a vibrator.
    void Vibrate(std::int64_t milliseconds);
    /// Vibrates a pattern (off, on, off, on ... milliseconds); repeat is an index or -1.
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat = -1);
    /// Stops a running vibration.
    void Cancel() { ++cancels_; }

    /// Every accepted request, oldest first.
    const std::vector<Vibration>& History() const { return history_; }
    /// Sum of the single durations asked for, milliseconds.
    std::int64_t TotalMilliseconds() const;
    /// How many times Cancel() was called.
    int CancelCount() const { return cancels_; }
    /// Forgets the history (tests).
    void Clear() { history_.clear(); cancels_ = 0; }
    /// The settings.
    VibratorSettings& Settings() { return settings_; }

private:
    VibratorSettings settings_;
    std::vector<Vibration> history_;
    int cancels_ = 0;
};

} // namespace qm
