/*
 * Keeps the list of enabled renderers and caches each one's world-space bounds. OnEnable and
 * OnDisable maintain the list that All returns, so the pointers in it are borrowed, not owned.
 */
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
    // Asked by every camera and the shadow pass each frame; most renderers never move.
    const std::uint64_t v = transform().worldVersion();
    // The mesh pointer starts as nullptr, so the first call with a mesh computes the box whatever
    // the version numbers are. Later mesh edits show up only if they change its version.
    if (v != boundsVersion_ || mesh_.get() != boundsMesh_ || mesh_->version() != boundsMeshVersion_) {
        bounds_ = mesh_->bounds().Transformed(transform().localToWorldMatrix());
        boundsVersion_ = v;
        boundsMesh_ = mesh_.get();
        boundsMeshVersion_ = mesh_->version();
    }
    return bounds_;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Reg().items; }
void MeshRenderer::OnEnable() { Reg().Add(this); }
void MeshRenderer::OnDisable() { Reg().Remove(this); }

} // namespace qm
