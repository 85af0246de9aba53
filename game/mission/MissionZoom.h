#pragma once
// The mission's view of the scope's zoom dial (SliderDrag implements it): the shot ray's
// target finder zooms toward a distant animal through it.

#include <engine/core/Component.h>

namespace qm {

class MissionZoom : public Component {
public:
    /// Zooms in by itself toward an animal distance metres away (nothing while hidden).
    virtual void AutoZoomIn(float distance) = 0;
};

} // namespace qm
