#pragma once
// Clips everything below its object to its rect, for drawing and for pointers (the
// viewport of a scroll view). Clips are screen-aligned: a turned mask clips to its box.

#include <engine/core/Component.h>

namespace qm {

class RectMask2D : public Component {};

} // namespace qm
