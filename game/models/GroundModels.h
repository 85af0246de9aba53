#pragma once
// Builds the four hunting grounds: forest, snowy mountain, savanna and prehistoric valley.

#include <cstdint>

#include "game/models/GroundDesc.h"

namespace qm {

class GroundModels {
public:
    /// Number of grounds.
    static constexpr int kCount = 4;
    /// Builds a ground from its own fixed seed; the same call always gives the same data.
    static GroundDesc Build(GroundKind kind);
    /// Builds a ground from an explicit seed (variations of the same ground).
    static GroundDesc Build(GroundKind kind, uint32_t seed);
    /// Builds by catalogue ground index 0..3; other values give the forest and a logged warning.
    static GroundDesc Build(int mapId);
};

}  // namespace qm
