#pragma once
// Alert kinds relayed to every animal of a mission.

namespace qm {

/// What happened: a shot, a hit, a death, a target's death.
enum class EnemyAlert : int { No = 0, OnFire = 1, OnHit = 2, OnDeath = 3, OnTargetDeath = 4 };

} // namespace qm
