/*
 * Dresses a weapon by copying a skin's properties into its existing materials, then shows the
 * upgrade parts of the same index. With no skins listed, the index goes to SetUpgrade unwrapped.
 */
#include "WeaponComponent.h"

#include <engine/render/Material.h>

namespace qm {

namespace {

// Writes into the existing material, so whatever already shares it takes on the skin. Properties
// found only in the target are not removed here.
void CopyMaterial(Material& to, const Material& from) {
    to.SetShader(from.shader());
    for (const auto& [k, v] : from.colors()) to.SetColor(k, v);
    for (const auto& [k, v] : from.floats()) to.SetFloat(k, v);
    for (const auto& [k, v] : from.vectors()) to.SetVector(k, v);
    for (const auto& [k, v] : from.textures()) to.SetTexture(k, v);
}

} // namespace

void WeaponComponent::SetSkins(int materialIndex) {
    const int n = static_cast<int>(skinsMaterial.size());
    if (n == 0) {
        SetUpgrade(materialIndex);
        return;
    }
    // Wrapped into the list: a pistol or plain rifle (negative index) still gets a skin.
    const int k = ((materialIndex % n) + n) % n;
    // With three skins, index -1 becomes (-1 + 3) % 3 = 2, the last skin, and 4 becomes 1.
    const SlotMaterials& skin = skinsMaterial[static_cast<std::size_t>(k)];
    // Stops at the shorter list; surplus slots and empty entries keep their look.
    for (std::size_t s = 0; s < mainMaterial.size() && s < skin.size(); ++s) {
        if (mainMaterial[s] && skin[s]) CopyMaterial(*mainMaterial[s], *skin[s]);
    }
    SetUpgrade(k);
}

// Hides the used sets first and shows the chosen one last, so a part listed in both ends up
// visible. An index outside the list leaves tempIndex_ alone, and the previous set is shown again.
void WeaponComponent::SetUpgrade(int index) {
    if (index == tempIndex_) return;
    for (std::size_t i = 0; i < Upgrades.size(); ++i) {
        if (static_cast<int>(i) == index) {
            tempIndex_ = index;
        } else if (Upgrades[i].IsUsed) {
            Upgrades[i].IsUsed = false;
            for (auto& p : Upgrades[i].Parts) {
                if (GameObject* o = p.get()) o->SetActive(false);
            }
        }
    }
    if (tempIndex_ >= 0 && tempIndex_ < static_cast<int>(Upgrades.size())) {
        Upgrade& u = Upgrades[static_cast<std::size_t>(tempIndex_)];
        u.IsUsed = true;
        for (auto& p : u.Parts) {
            if (GameObject* o = p.get()) o->SetActive(true);
        }
    }
}

GameObject* WeaponComponent::GetUpgrade(int index) const {
    switch (index) {
    case 1: return clipoParent.get();
    case 2: return damageParent.get();
    case 3: return noselParent.get();
    default: return scopeParent.get();
    }
}

} // namespace qm
