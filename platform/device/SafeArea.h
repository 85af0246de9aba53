#pragma once
// The part of the screen not covered by notches or rounded corners, and the screen's
// density (used to size adaptive banners).

#include <platform/device/SafeAreaSettings.h>

namespace qm {

struct SafeRect {
    float x = 0, y = 0;          ///< top-left corner, pixels from the screen's top-left
    float width = 0, height = 0; ///< size, pixels (never negative)
};

class SafeArea {
public:
    /// A safe area with the given insets.
    explicit SafeArea(SafeAreaSettings settings = {}) : settings_(settings) {}

    /// The safe rectangle of a screen of the given size in pixels; zero-sized when the
    /// insets cover the whole screen.
    SafeRect Rect(float screenWidth, float screenHeight) const;
    /// Pixels per density-independent unit; 1 when set to zero or less.
    float DeviceScale() const { return settings_.deviceScale > 0 ? settings_.deviceScale : 1.f; }
    /// The settings; changes apply at once (e.g. on rotation).
    SafeAreaSettings& Settings() { return settings_; }

private:
    SafeAreaSettings settings_;
};

} // namespace qm
