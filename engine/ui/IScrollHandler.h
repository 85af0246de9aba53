#pragma once
// A component implementing this receives mouse-wheel scrolling over it (or over a child
// that does not take it itself).

#include "PointerEventData.h"

namespace qm {

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// Called with eventData.scrollDelta holding the wheel steps.
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace qm
