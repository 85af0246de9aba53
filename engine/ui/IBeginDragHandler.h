#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Called when a pointer pressed here moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace qm
