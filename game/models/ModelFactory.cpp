/*
 * Builds engine objects, meshes and animation clips from model data. Assets hashes the model and
 * returns a shared set of meshes and clips, building it when the cache has none; Build,
 * AnimalController and AddAnimation all go through it. Build makes the object tree in passes:
 * parts, then zones and markers, then the part-set filter. Clip tracks address parts by their path
 * below the root part, so an animator or clip player belongs on the object that Instantiate
 * returns. Controllers sit in a second cache under the same hash, and ClearCache empties both.
 */
#include "game/models/ModelFactory.h"

#include <unordered_map>

#include <engine/anim/Animation.h>
#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/SphereCollider.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>

#include "game/data/GameLayers.h"
#include "game/models/ModelHash.h"

namespace qm {
namespace {

std::unordered_map<uint64_t, std::shared_ptr<const ModelAssets>>& Cache() {
    static std::unordered_map<uint64_t, std::shared_ptr<const ModelAssets>> cache;
    return cache;
}

// Uses the same keys as Cache(). Later calls for equal content get the same controller object, so
// changing one changes what they all receive.
std::unordered_map<uint64_t, std::shared_ptr<AnimatorController>>& Controllers() {
    static std::unordered_map<uint64_t, std::shared_ptr<AnimatorController>> controllers;
    return controllers;
}

// Each ShapeKind has a case here, and a new one needs its own, because c is dereferenced right
// after the switch.
Collider* AddCollider(GameObject& go, const ColliderDesc& d) {
    Collider* c = nullptr;
    switch (d.shape) {
    case ShapeKind::Box: c = go.AddComponent<BoxCollider>(d.size); break;
    case ShapeKind::Sphere: c = go.AddComponent<SphereCollider>(d.size.x); break;
    case ShapeKind::Capsule: c = go.AddComponent<CapsuleCollider>(d.size.x, d.size.y, d.axis); break;
    }
    c->SetCenter(d.center);
    return c;
}

// Both mesh lists get one entry per part, and each inner marker list one per marker, with nullptr
// where there is nothing to draw. Build indexes them with the model's part and marker numbers, so
// no entry may be left out.
std::shared_ptr<ModelAssets> BuildAssets(const ModelDesc& model, uint64_t hash) {
    auto a = std::make_shared<ModelAssets>();
    a->hash = hash;
    for (const ModelPart& part : model.parts) {
        std::vector<const MeshPiece*> pieces;
        for (const MeshPiece& p : part.pieces)
            if (p.TriangleCount() > 0) pieces.push_back(&p);
        a->partMeshes.push_back(pieces.empty() ? nullptr : ModelFactory::MergePieces(pieces, model.name + "/" + part.name));
        std::vector<std::shared_ptr<Mesh>> markers;
        for (const Marker& m : part.markers)
            markers.push_back(m.mesh.TriangleCount() > 0 ? ModelFactory::MeshOf(m.mesh, model.name + "/" + m.name) : nullptr);
        a->markerMeshes.push_back(std::move(markers));
    }
    for (const AnimClip& c : model.clips) a->clips[c.name] = ModelFactory::ConvertClip(model, c);
    return a;
}

}  // namespace

// The hash is taken on every call and is the only thing compared. When it changes, a new entry is
// built and the old one stays cached until ClearCache.
std::shared_ptr<const ModelAssets> ModelFactory::Assets(const ModelDesc& model) {
    ModelHash h;
    h.Model(model);
    auto& cache = Cache();
    auto it = cache.find(h.Value());
    if (it != cache.end()) return it->second;
    std::shared_ptr<const ModelAssets> built = BuildAssets(model, h.Value());
    cache.emplace(h.Value(), built);
    return built;
}

// Controllers hold clips from the cached assets, so both maps go together. Shared pointers already
// handed out stay valid, but models built afterwards get new meshes and no longer share them with
// older instances.
void ModelFactory::ClearCache() {
    Cache().clear();
    Controllers().clear();
}

std::size_t ModelFactory::CacheSize() { return Cache().size(); }

std::shared_ptr<Mesh> ModelFactory::MergePieces(const std::vector<const MeshPiece*>& pieces, const std::string& name) {
    auto mesh = Mesh::Create(name);
    bool anyUv = false;
    size_t total = 0;
    for (const MeshPiece* p : pieces) {
        anyUv = anyUv || !p->uvs.empty();
        total += p->positions.size();
    }
    mesh->vertices.reserve(total);
    mesh->normals.reserve(total);
    mesh->colors.reserve(total);
    mesh->triangles.reserve(total);
    for (const MeshPiece* p : pieces) {
        // Round down to whole triangles: 10 positions give 9 vertices.
        const size_t n = p->positions.size() / 3 * 3;
        for (size_t i = 0; i < n; ++i) {
            // The index is the vertex count before this vertex is added, so indices run 0, 1, 2
            // and on across all pieces. This line must stay ahead of the push below.
            mesh->triangles.push_back(static_cast<uint32_t>(mesh->vertices.size()));
            mesh->vertices.push_back(p->positions[i]);
            // Missing normals become up and missing colours white, which keeps these arrays as
            // long as vertices.
            mesh->normals.push_back(i < p->normals.size() ? p->normals[i] : glm::vec3(0, 1, 0));
            const glm::vec4 c = i < p->colors.size() ? p->colors[i] : glm::vec4(1.0f);
            mesh->colors.emplace_back(c.r, c.g, c.b, c.a);
            // Once one piece has uvs, every vertex needs an entry to keep the arrays parallel;
            // those without one get zero.
            if (anyUv) mesh->uv.push_back(i < p->uvs.size() ? p->uvs[i] : glm::vec2(0.0f));
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> ModelFactory::MeshOf(const MeshPiece& piece, const std::string& name) {
    return MergePieces({&piece}, name);
}

// Created on the first call and untouched by ClearCache. Callers get the same object, so changing
// it affects every model drawn with it.
std::shared_ptr<Material> ModelFactory::VertexColorMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Standard", Color::white());
        mat->SetName("VertexColor");
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> ModelFactory::TransparentMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Transparent", Color::white());
        mat->SetName("VertexColorTransparent");
        return mat;
    }();
    return m;
}

// Walks from the part upward and puts each name in front: Head, then Neck/Head, then
// Body/Neck/Head. Stopping at index 0 leaves the root's name out. The walk relies on parents
// coming before their children.
std::string ModelFactory::PathOf(const ModelDesc& model, int part) {
    std::string path;
    for (int i = part; i > 0 && i < static_cast<int>(model.parts.size()); i = model.parts[static_cast<size_t>(i)].parent)
        path = path.empty() ? model.parts[static_cast<size_t>(i)].name : model.parts[static_cast<size_t>(i)].name + "/" + path;
    return path;
}

std::shared_ptr<AnimationClip> ModelFactory::ConvertClip(const ModelDesc& model, const AnimClip& clip) {
    auto out = std::make_shared<AnimationClip>(clip.name, clip.length, clip.loop);
    for (const KeyTrack& t : clip.tracks) {
        const int part = model.FindPart(t.part);
        if (part < 0) {
            Log::Warning("model " + model.name + ": clip " + clip.name + " animates unknown part " + t.part);
            continue;
        }
        const std::string path = PathOf(model, part);
        // Values are checked key by key, so a track short of values keeps the keys that have one,
        // whereas ModelDesc::Pose skips such a track entirely.
        for (size_t k = 0; k < t.times.size(); ++k) {
            switch (t.channel) {
            case TrackChannel::Position:
                if (k < t.vectors.size()) out->AddPositionKey(path, t.times[k], t.vectors[k]);
                break;
            case TrackChannel::Scale:
                if (k < t.vectors.size()) out->AddScaleKey(path, t.times[k], t.vectors[k]);
                break;
            case TrackChannel::Rotation:
                if (k < t.rotations.size()) out->AddRotationKey(path, t.times[k], t.rotations[k]);
                break;
            }
        }
    }
    for (const ClipEvent& e : clip.events) out->AddEvent(e.time, e.method);
    return out;
}

GameObject* ModelFactory::Instantiate(const ModelDesc& model, Scene& scene, const ModelOptions& options) {
    return Build(model, &scene, nullptr, options);
}

GameObject* ModelFactory::Instantiate(const ModelDesc& model, Transform* parent, const ModelOptions& options) {
    return Build(model, nullptr, parent, options);
}

GameObject* ModelFactory::Build(const ModelDesc& model, Scene* scene, Transform* parent, const ModelOptions& options) {
    if (model.parts.empty()) {
        Log::Error("model " + model.name + " has no parts");
        return nullptr;
    }
    std::shared_ptr<const ModelAssets> assets = Assets(model);
    const std::shared_ptr<Material> material = options.material ? options.material : VertexColorMaterial();
    // Parallel to model.parts: child parts and the later passes look up objects by part index.
    std::vector<GameObject*> objects;
    objects.reserve(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // A parent is usable only if its object already exists, which means a lower index. Other
        // parts, the root included, go under the caller's parent.
        Transform* up = part.parent >= 0 && part.parent < static_cast<int>(i) ? &objects[static_cast<size_t>(part.parent)]->transform()
                                                                                : parent;
        GameObject* go = up ? GameObject::Create(part.name, up) : scene ? scene->Create(part.name) : GameObject::Create(part.name);
        go->SetLayer(options.layer);
        Transform& t = go->transform();
        t.SetLocalPosition(part.position);
        t.SetLocalRotation(part.rotation);
        t.SetLocalScale(part.scale);
        // A part without triangles still gets its object, since child parts, zones and markers may
        // hang from it.
        if (const auto& mesh = assets->partMeshes[i]) {
            auto* r = go->AddComponent<MeshRenderer>(mesh, material);
            r->castShadows = options.castShadows;
        }
        if (options.colliders)
            for (const ColliderDesc& c : part.colliders) AddCollider(*go, c);
        objects.push_back(go);
    }
    // Zones and markers after every part, so a part path always finds the part first.
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        Transform& pt = objects[i]->transform();
        if (options.zones) {
            for (const HitZone& z : part.zones) {
                // No transform is set on the zone object; the collider's centre places the zone
                // within the part.
                GameObject* zo = GameObject::Create(z.name, &pt);
                zo->SetLayer(z.layer == LayerRole::Lung ? GameLayers::Lungs : GameLayers::Animal);
                AddCollider(*zo, z.collider);
            }
        }
        if (options.markers) {
            for (size_t k = 0; k < part.markers.size(); ++k) {
                const Marker& m = part.markers[k];
                GameObject* mo = GameObject::Create(m.name, &pt);
                mo->transform().SetLocalPosition(m.position);
                mo->transform().SetLocalRotation(m.rotation);
                mo->SetLayer(options.layer);
                if (const auto& mesh = assets->markerMeshes[i][k]) {
                    mo->SetLayer(GameLayers::Marker);
                    auto* r = mo->AddComponent<MeshRenderer>(mesh, material);
                    r->castShadows = false;
                    mo->SetActive(false);
                }
            }
        }
    }
    // Parts of other sets are built first and then switched off, so the object list stays
    // complete. With partSet 1, parts of sets 0 and 2 go inactive while those of 1 and -1 are left
    // alone.
    if (options.partSet >= 0) {
        for (size_t i = 0; i < model.parts.size(); ++i) {
            const int set = model.parts[i].partSet;
            if (set >= 0 && set != options.partSet) objects[i]->SetActive(false);
        }
    }
    return objects.front();
}

std::shared_ptr<AnimatorController> ModelFactory::AnimalController(const ModelDesc& animal) {
    std::shared_ptr<const ModelAssets> assets = Assets(animal);
    auto& controllers = Controllers();
    auto it = controllers.find(assets->hash);
    if (it != controllers.end()) return it->second;
    // A missing clip only logs a warning; its state is still added with a null clip, so
    // transitions that name the state have a target.
    auto clip = [&](const char* name) -> std::shared_ptr<AnimationClip> {
        auto c = assets->clips.find(name);
        if (c == assets->clips.end()) {
            Log::Warning("model " + animal.name + " has no clip " + name);
            return nullptr;
        }
        return c->second;
    };
    using M = AnimatorConditionMode;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float, 0.0f);
    c->AddParameter("State", AnimatorParameterType::Int, 0.0f);
    c->AddParameter("Death", AnimatorParameterType::Trigger);
    c->AddParameter("End", AnimatorParameterType::Trigger);
    c->AddParameter("Attack", AnimatorParameterType::Trigger);
    c->AddState("Idle", clip("Idle"));
    c->AddState("Walk", clip("Walk"));
    c->AddState("Run", clip("Run"));
    c->AddState("Death", clip("Death"));
    c->AddState("Lunge", clip("Lunge"));
    c->AddState("Attack", clip("Attack"));
    // Speed 1 walks and 2 runs; the halfway mark splits them.
    c->AddTransition("Idle", "Walk", 0.25f).When(M::Equals, "State", 1).When(M::Less, "Speed", 1.5f);
    // Both comparisons are strict, so at exactly 1.5 neither the walk nor the run transition
    // applies. State 1 with Speed 2 takes Idle to Run; lowering Speed to 1 then takes Run to Walk.
    c->AddTransition("Idle", "Run", 0.25f).When(M::Equals, "State", 1).When(M::Greater, "Speed", 1.5f);
    c->AddTransition("Walk", "Run", 0.3f).When(M::Equals, "State", 1).When(M::Greater, "Speed", 1.5f);
    c->AddTransition("Run", "Walk", 0.3f).When(M::Equals, "State", 1).When(M::Less, "Speed", 1.5f);
    c->AddTransition("Walk", "Idle", 0.3f).When(M::NotEqual, "State", 1);
    c->AddTransition("Run", "Idle", 0.3f).When(M::NotEqual, "State", 1);
    // Lunge gets no transition of its own back to Idle; only the any-state Death transition leads
    // out of it.
    for (const char* from : {"Idle", "Walk", "Run"}) c->AddTransition(from, "Lunge", 0.1f).When(M::If, "End");
    // A viewer's animal attacks from where it stands; the attack ends back at rest.
    c->AddTransition("Idle", "Attack", 0.15f).When(M::If, "Attack");
    c->AddTransition("Attack", "Idle", 0.25f).ExitTime(1.0f);
    // This also interrupts Lunge and Attack. No transition out of Death is added, so the graph
    // ends there.
    c->AddAnyStateTransition("Death", 0.15f).When(M::If, "Death");
    controllers.emplace(assets->hash, c);
    return c;
}

Animator* ModelFactory::AddAnimator(GameObject& modelRoot, const ModelDesc& animal) {
    return modelRoot.AddComponent<Animator>(AnimalController(animal));
}

Animation* ModelFactory::AddAnimation(GameObject& modelRoot, const ModelDesc& model) {
    // These assets were built from content with the same hash, so the at() lookups below find each
    // clip name.
    std::shared_ptr<const ModelAssets> assets = Assets(model);
    auto* a = modelRoot.AddComponent<Animation>();
    // Model clip order, so the first clip is the default as the data lists it.
    for (const AnimClip& c : model.clips) a->AddClip(assets->clips.at(c.name), c.name);
    return a;
}

}  // namespace qm
