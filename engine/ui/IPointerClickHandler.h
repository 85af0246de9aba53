#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Called when down and up on this object with no drag in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace qm
