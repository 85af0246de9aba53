#pragma once
// When an animal starts walking to its first destination.

namespace qm {

/// GamePlay: as soon as it is placed; GameStart: when the player starts the game.
enum class OnTraget : int { GamePlay = 0, GameStart = 1 };

} // namespace qm
