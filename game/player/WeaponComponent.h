#pragma once
// The look of the one rifle model that stands for every sniper rifle: a skin index picks
// the paint and the set of attached parts (scope, clip, barrel, muzzle) of one rifle.
//
// The rifle is painted by colour slot ("Metal", "Stock"...), so a skin is one material per
// slot and the model's main material is the matching list of shared slot materials.

#include <memory>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class Material;

class WeaponComponent : public Component {
public:
    /// One part set: the objects that make the model look like one rifle.
    struct Upgrade {
        bool IsUsed = false;                 ///< the set is shown
        std::vector<Ref<GameObject>> Parts;  ///< the set's objects
    };
    /// Materials of one skin (or of the model), one per colour slot.
    using SlotMaterials = std::vector<std::shared_ptr<Material>>;

    Ref<GameObject> scopeParent;          ///< anchor of the scope parts
    Ref<GameObject> clipoParent;          ///< anchor of the clip parts
    Ref<GameObject> damageParent;         ///< anchor of the barrel parts
    Ref<GameObject> noselParent;          ///< anchor of the muzzle parts
    SlotMaterials mainMaterial;           ///< the model's slot materials, rewritten by a skin
    std::vector<SlotMaterials> skinsMaterial; ///< one entry per skin
    std::vector<Upgrade> Upgrades;        ///< one part set per skin

    /// Applies skin i (wrapped into the skin list, negative values too) and its part set.
    void SetSkins(int materialIndex);
    /// Shows part set index and hides the others; nothing when it is already shown.
    void SetUpgrade(int index);
    /// The anchor of an upgradable part: 1 clip, 2 barrel, 3 muzzle, otherwise the scope.
    GameObject* GetUpgrade(int index) const;
    /// The part set shown now (-2 before the first).
    int tempIndex() const { return tempIndex_; }

private:
    int tempIndex_ = -2;
};

} // namespace qm
