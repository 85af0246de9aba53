/*
 * Keeps the enabled lights in a single registry, created on first use, which OnEnable adds to and
 * OnDisable removes from; main() takes its front entry.
 */
#include "Light.h"

#include <engine/core/Transform.h>

#include "detail/Registry.h"

namespace qm {
namespace {
detail::Registry<Light>& Reg() {
    static detail::Registry<Light> r;
    return r;
}
} // namespace

glm::vec3 Light::direction() const { return transform().forward(); }
Light* Light::main() { return Reg().items.empty() ? nullptr : Reg().items.front(); }
const std::vector<Light*>& Light::All() { return Reg().items; }
void Light::OnEnable() { Reg().Add(this); }
void Light::OnDisable() { Reg().Remove(this); }

} // namespace qm
