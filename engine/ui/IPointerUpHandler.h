#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Called when the pointer that went down here came up (anywhere).
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace qm
