#pragma once
// What the bullet camera asks of the hit zone it flies to. The animals' hit zone implements
// this; the camera reaches it only through a weak handle, so a zone destroyed mid-flight is
// simply skipped.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class DecisiveTarget : public Component {
public:
    /// Applies a shot of damage at a world point (metres) to the animal of this zone.
    virtual void Damage(float damage, glm::vec3 hitPoint) = 0;
    /// Freezes (true) or releases (false) the animal while the bullet flies.
    virtual void ActionCam(bool freeze) = 0;
    /// The point of the zone's collider nearest to a world point (the point itself when none).
    virtual glm::vec3 getClosetBound(glm::vec3 point) const = 0;
    /// The animal of this zone is still alive.
    virtual bool IsAlive() const = 0;
    /// The animal's shot style, an index into the bullet's styles (wrapped by the bullet).
    virtual int ActionCameraIndex() const = 0;
};

} // namespace qm
