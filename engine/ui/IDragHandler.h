#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Called when each move of a pointer dragging this object.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace qm
