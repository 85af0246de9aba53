/*
 * Scrolls the texture by setting its offset to game time times speed, not by adding up frames: 3 s
 * at 0.5 gives 1.5.
 */
#include "textureOffset.h"

#include <engine/core/Time.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>

namespace qm {

void textureOffset::Update() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    std::shared_ptr<Material> m = r->material();
    if (!m) return;
    const float t = Time::time();
    glm::vec4 st = m->HasProperty("_MainTex_ST") ? m->GetVector("_MainTex_ST") : glm::vec4(1, 1, 0, 0);
    st.z = t * scrollSpeedX;
    st.w = t * scrollSpeedY;
    m->SetVector("_MainTex_ST", st);
}

} // namespace qm
