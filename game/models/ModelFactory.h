#pragma once
// Turns a model's data (ModelDesc) into scene objects: one object per part named after it,
// one merged vertex-coloured mesh per part drawn with a shared material, hit zones as
// colliders on child objects of their part (layers Animal / Lungs), plain colliders on the
// part, markers as child objects (visible ones on layer Marker, inactive until shown), and
// the clips as AnimationClips whose track paths are relative to the model's root object.
//
// Meshes and clips are cached per model content (ModelHash), so every deer of a herd shares
// the same meshes, and the renderer draws them as one batch.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/models/ModelDesc.h"

namespace qm {

class Animation;
class AnimationClip;
class Animator;
class AnimatorController;
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;

/// What Instantiate builds besides the visible parts.
struct ModelOptions {
    bool zones = true;        ///< hit zones as colliders on child objects of their part
    bool colliders = true;    ///< plain colliders on the part objects
    bool markers = true;      ///< marker child objects
    int layer = 0;            ///< layer of the part objects (zones and visible markers take their own)
    int partSet = -1;         ///< the one part set kept active; -1 keeps every set active
    bool castShadows = true;  ///< whether the part renderers cast shadows
    std::shared_ptr<Material> material; ///< nullptr: the shared vertex-colour material
};

/// The engine-side resources of one model, built once and shared by every instance.
struct ModelAssets {
    std::vector<std::shared_ptr<Mesh>> partMeshes;                 ///< per part; nullptr for a part without pieces
    std::vector<std::vector<std::shared_ptr<Mesh>>> markerMeshes;  ///< per part, per marker; nullptr for a plain point
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;   ///< the model's clips by name
    uint64_t hash = 0;                                             ///< ModelHash of the model data
};

class ModelFactory {
public:
    /// Builds the model at the root of `scene`; returns the root part's object.
    static GameObject* Instantiate(const ModelDesc& model, Scene& scene, const ModelOptions& options = {});
    /// Builds the model under `parent` (nullptr: root of the active scene); returns the root part's object.
    static GameObject* Instantiate(const ModelDesc& model, Transform* parent, const ModelOptions& options = {});
    /// The cached meshes and clips of a model (built on first use).
    static std::shared_ptr<const ModelAssets> Assets(const ModelDesc& model);
    /// Drops every cached model (instances keep the meshes they hold).
    static void ClearCache();
    /// Number of models in the cache.
    static std::size_t CacheSize();

    /// One mesh from several pieces: their vertex colours and flat normals.
    static std::shared_ptr<Mesh> MergePieces(const std::vector<const MeshPiece*>& pieces, const std::string& name);
    /// One mesh from one piece.
    static std::shared_ptr<Mesh> MeshOf(const MeshPiece& piece, const std::string& name);
    /// The shared opaque material that shows vertex colours lit ("Standard", white).
    static std::shared_ptr<Material> VertexColorMaterial();
    /// The shared blended material for water and glass (vertex alpha).
    static std::shared_ptr<Material> TransparentMaterial();

    /// Track path of a part below the root part ("" for the root, "Body/Neck/Head").
    static std::string PathOf(const ModelDesc& model, int part);
    /// A model clip as an engine clip on part paths, with its events.
    static std::shared_ptr<AnimationClip> ConvertClip(const ModelDesc& model, const AnimClip& clip);

    /// An animal's state graph: Idle, Walk, Run by "State" (int: 1 moving, 0 standing) and
    /// "Speed" (float: 1 walk, 2 run); trigger "Death" from any state to Death; trigger "End"
    /// from Idle/Walk/Run to Lunge; trigger "Attack" from Idle to Attack (a viewer's animal),
    /// which returns to Idle.
    static std::shared_ptr<AnimatorController> AnimalController(const ModelDesc& animal);
    /// Adds an Animator running AnimalController(animal) to the model's root object.
    static Animator* AddAnimator(GameObject& modelRoot, const ModelDesc& animal);
    /// Adds an Animation clip player holding every clip of the model (the rifle's Fire, Bolt...).
    static Animation* AddAnimation(GameObject& modelRoot, const ModelDesc& model);

private:
    static GameObject* Build(const ModelDesc& model, Scene* scene, Transform* parent, const ModelOptions& options);
};

}  // namespace qm
