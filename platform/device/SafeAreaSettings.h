#pragma once
// The screen's unusable edges (notches, rounded corners) and its density.

namespace qm {

struct SafeAreaSettings {
    float left = 0, top = 0, right = 0, bottom = 0; ///< insets, pixels
    float deviceScale = 1;                          ///< pixels per density-independent unit (> 0)
};

} // namespace qm
