#pragma once
// Low-poly models of the hunting grounds' trees, bushes, grass tufts and rocks. Kinds that
// block walking (trunks, rocks) carry colliders on their root; the navigation geometry uses them.

#include <string>

#include "game/models/ModelDesc.h"

namespace qm {

/// Every scenery kind the grounds place.
enum class PropKind { Pine = 0, SnowPine, Oak, Acacia, TreeFern, Cycad, Bush, DryBush, Fern, GrassTuft, DryGrass, Rock, SnowRock };

class PropModels {
public:
    /// Number of kinds.
    static constexpr int kCount = 13;
    /// Builds the model of a kind, origin at its foot on the ground; always the same data.
    static ModelDesc Build(PropKind kind);
    /// Kind name ("Pine", "Rock"...).
    static std::string Name(PropKind kind);
    /// Whether the kind blocks walking (has colliders).
    static bool IsObstacle(PropKind kind);
};

}  // namespace qm
