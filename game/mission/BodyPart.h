#pragma once
// Hit zones of an animal.

namespace qm {

/// The zone a shot hit.
enum class BodyPart : int { Main = 0, Head = 1, Leg = 2, Lungs = 3 };

} // namespace qm
