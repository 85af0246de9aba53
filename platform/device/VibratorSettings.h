#pragma once
// Whether the stand-in device has a vibrator.

namespace qm {

struct VibratorSettings {
    bool hasVibrator = true; ///< false: requests are ignored, as on a phone without one
};

} // namespace qm
