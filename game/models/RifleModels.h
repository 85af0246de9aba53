#pragma once
// The sniper rifle used for every rifle of the game (skins and part sets tell them apart),
// its clips, the bullet flown by the bullet camera and the spent case.
//
// The rifle faces +Z with its origin at the grip. Anchor parts "Scope", "Clip", "Barrel" and
// "Muzzle" carry one child per part set; each muzzle piece has a "Flash" marker at its tip and
// the receiver carries the "Eject" marker at the ejection port.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "game/models/ModelDesc.h"

namespace qm {

/// A colour scheme: one colour per colour slot of the rifle's pieces.
struct RifleSkin {
    std::string name;                                         ///< display name
    std::vector<std::pair<std::string, glm::vec4>> colors;    ///< slot name -> colour
    /// Colour of a slot; false when the skin has none.
    bool ColorOf(const std::string& slot, glm::vec4& out) const;
};

class RifleModels {
public:
    /// Number of skins and of part sets (one per sniper rifle).
    static constexpr int kVariants = 6;
    /// Colour slots every rifle piece uses.
    static const std::vector<std::string>& Slots();
    /// The rifle with all six part sets (ModelPart::partSet 0..5) painted in skin 0, and its clips
    /// "Fire", "Bolt", "Reload", "Ready" and "PutAway".
    static ModelDesc Sniper();
    /// The six skins, in rifle order.
    static std::vector<RifleSkin> Skins();
    /// Repaints every piece whose slot the skin colours.
    static void ApplySkin(ModelDesc& rifle, const RifleSkin& skin);
    /// The bullet: root "Bullet" with the spinning child "Spin" holding the mesh, nose along +Z.
    static ModelDesc Bullet();
    /// The spent case, with a capsule collider for its physics body.
    static ModelDesc Shell();
};

}  // namespace qm
