#pragma once
// Skins of a bullet model: each pairs a colour texture with a normal texture on one material.

#include <memory>
#include <vector>

#include <engine/core/Component.h>

namespace qm {

class Material;
class Texture;

class BulletDetail : public Component {
public:
    /// One look of the bullet.
    struct Skin {
        std::shared_ptr<Texture> Main;   ///< colour texture ("_MainTex")
        std::shared_ptr<Texture> Normal; ///< normal texture ("_BumpMap")
    };

    std::shared_ptr<Material> material; ///< the bullet's material
    std::vector<Skin> skins;            ///< the looks on offer

    /// Puts skin index on the material; nothing for an index outside the list or without a material.
    void ApplySkin(int index);
};

} // namespace qm
