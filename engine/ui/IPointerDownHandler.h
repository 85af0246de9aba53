#pragma once
// A component implementing this receives one pointer event from the interface system.

#include "PointerEventData.h"

namespace qm {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Called when the pointer went down on this object (or a child without its own handler).
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace qm
