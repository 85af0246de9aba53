#pragma once
// The mission's view of the bullet camera: while it plays, shots, flights and the timer hold
// back. The camera that flies the decisive bullet (ActionCamera) implements it.

#include <engine/core/Component.h>

namespace qm {

class MissionBulletCamera : public Component {
public:
    /// True from the moment a decisive shot is handed over until its bullet arrives.
    virtual bool IsPlaying() const = 0;
};

} // namespace qm
