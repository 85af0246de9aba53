#pragma once
// Draws a mesh at its object's transform, once per material in its list (in list order),
// which is how extra looks such as an outline stack on a model. Drawn by every enabled
// camera whose culling mask holds the object's layer.

#include <cstdint>
#include <memory>
#include <vector>

#include <engine/core/Component.h>

#include "Bounds.h"
#include "Material.h"
#include "Mesh.h"

namespace qm {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    /// A renderer of a mesh with one material.
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    /// The mesh drawn (nullptr: nothing drawn).
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    /// The materials; the mesh is drawn once per entry, nullptr entries are skipped.
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
    /// The first material (nullptr when the list is empty).
    std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
    /// Replaces the first material (adds one when the list is empty).
    void SetMaterial(std::shared_ptr<Material> m);
    /// Adds a material at the end of the list.
    void AddMaterial(std::shared_ptr<Material> m) { materials_.push_back(std::move(m)); }

    /// The mesh bounds moved into world space.
    Bounds worldBounds() const;
    /// When false, the renderer is kept but not drawn (as disabling the component).
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    /// Whether it casts shadows in the quality levels that draw them.
    bool castShadows = true;

    /// Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool visible_ = true;
    // worldBounds, kept while the transform, the mesh and its version stay the same.
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0, boundsMeshVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
};

} // namespace qm
