/*
 * Reads and writes the coin's local position through shared helpers, recording it whenever the
 * coin is enabled.
 */
#include "SaveCoinStartingPos.h"

#include "detail/LocalPlace.h"

namespace qm {

glm::vec3 SaveCoinStartingPos::LocalPosition() const { return detail::LocalPosition(gameObject()); }

void SaveCoinStartingPos::SetLocalPosition(const glm::vec3& p) { detail::SetLocalPosition(gameObject(), p); }

void SaveCoinStartingPos::OnEnable() { StaringPos = LocalPosition(); }

} // namespace qm
