#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// Called when the dragging pointer came up.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace qm
