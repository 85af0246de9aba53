/*
 * Looks the body up through the collider on each call.
 */
#include "RaycastHit.h"

#include "Collider.h"

namespace qm {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

} // namespace qm
