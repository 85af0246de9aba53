#include "MeshRenderer.h"

#include <engine/core/Transform.h>

#include "detail/Registry.h"

namespace qm {
namespace {
detail::Registry<MeshRenderer>& Reg() {
    static detail::Registry<MeshRenderer> r;
    return r;
}
} // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_.front() = std::move(m);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) return {transform().position(), glm::vec3(0.f)};
    return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Reg().items; }
void MeshRenderer::OnEnable() { Reg().Add(this); }
void MeshRenderer::OnDisable() { Reg().Remove(this); }

} // namespace qm
