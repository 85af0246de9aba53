/*
 * Cuts the insets off the screen size, counting negative insets as zero.
 */
#include "SafeArea.h"

#include <algorithm>

namespace qm {

SafeRect SafeArea::Rect(float screenWidth, float screenHeight) const {
    const float l = std::max(0.f, settings_.left), r = std::max(0.f, settings_.right);
    const float t = std::max(0.f, settings_.top), b = std::max(0.f, settings_.bottom);
    SafeRect rect;
    rect.x = std::min(l, std::max(0.f, screenWidth));
    rect.y = std::min(t, std::max(0.f, screenHeight));
    // Insets of 600 and 500 on a 1000 pixel wide screen give width 0, not -100.
    rect.width = std::max(0.f, screenWidth - l - r);
    rect.height = std::max(0.f, screenHeight - t - b);
    return rect;
}

} // namespace qm
