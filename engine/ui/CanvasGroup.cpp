/*
 * Clamps a group's alpha to 0..1; NaN, which clamp would pass through, becomes 0.
 */
#include "CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace qm {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.f : std::clamp(a, 0.f, 1.f); }

} // namespace qm
