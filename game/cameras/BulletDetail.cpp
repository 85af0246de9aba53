/*
 * Switches a bullet's look by setting both textures together; the negative test precedes the cast
 * to an unsigned index.
 */
#include "BulletDetail.h"

#include <engine/render/Material.h>

namespace qm {

void BulletDetail::ApplySkin(int index) {
    if (!material || index < 0 || index >= static_cast<int>(skins.size())) return;
    const Skin& s = skins[static_cast<std::size_t>(index)];
    material->SetTexture("_MainTex", s.Main);
    material->SetTexture("_BumpMap", s.Normal);
}

} // namespace qm
