#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a Transform and components.
// Scenes own their objects; keep Ref<GameObject> across frames, never a raw pointer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"
#include "Transform.h"

namespace qm {

class Component;
class Scene;

/// An object template: builds an object tree in a scene and returns its root.
using Prefab = std::function<GameObject*(Scene& scene)>;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    /// Creates an object at the root of the active scene.
    static GameObject* Create(std::string name);
    /// Creates an object under a parent (in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent);
    /// Builds a prefab in the active scene (or under parent, in its scene).
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Destroys an object and its children at the end of this frame (or after delay seconds).
    static void Destroy(GameObject* object, float delay = 0.f);
    /// Removes a component at the end of this frame.
    static void Destroy(Component* component);
    /// Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// The first active object with that name in any loaded scene.
    static GameObject* Find(std::string_view name);
    /// The first active object with that tag.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with that tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The first component of type T on an object of a loaded scene.
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    /// Every component of type T on objects of loaded scenes.
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The tag; "Untagged" unless set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The layer, 0..31 (values outside are clamped).
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and its scene loaded.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own active flag, running the lifecycle of everything it changes.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// The scene that owns this object.
    Scene* scene() const { return scene_; }
    /// True once Destroy was called (the object still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    /// Adds a component; if the object is active, Awake and OnEnable run before this returns.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// The first component of type T on this object, or nullptr.
    template <typename T> T* GetComponent() const {
        const auto& found = Lookup<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    /// Every component of type T on this object.
    template <typename T> std::vector<T*> GetComponents() const {
        const auto& found = Lookup<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    /// Calls f(T&) on every component of type T on this object, without building a list.
    /// f may look up other components (the list is read again at every step).
    template <typename T, typename F> void ForEachComponent(F&& f) const {
        for (std::size_t i = 0;; ++i) {
            const auto& found = Lookup<T>();
            if (i >= found.size()) return;
            f(*static_cast<T*>(found[i]));
        }
    }
    /// The first T on this object or a descendant (depth first, sibling order).
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    /// Every T on this object and its descendants.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first T on this object or an ancestor.
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    /// All components, in the order they were added.
    std::vector<Component*> Components() const;

    /// Calls the bound method `name` (and OnMessage) on every component of this object.
    void SendMessage(std::string_view name);
    /// As SendMessage, on this object and every active descendant.
    void BroadcastMessage(std::string_view name);
    /// As SendMessage, on this object and every ancestor.
    void SendMessageUpwards(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (void* p : Lookup<T>()) out.push_back(static_cast<T*>(p));
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    // Type lookups are cached per object: a scan with dynamic_cast costs a string compare per
    // component on this toolchain, and per-frame code asks the same questions every frame.
    // The cache is dropped whenever a component arrives, is destroyed or leaves.
    template <typename T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <typename T> const std::vector<void*>& Lookup() const {
        const void* key = TypeKey<T>();
        for (const auto& entry : lookups_) {
            if (entry.key == key) return entry.found;
        }
        std::vector<void*> found;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) found.push_back(t);
        }
        lookups_.push_back({key, std::move(found)});
        return lookups_.back().found;
    }
    void ComponentsChanged() const { lookups_.clear(); }
    static bool IsGone(const Component* c);
    static void ActivateComponent(Component& c, GameObject& o);
    static void CollectChanges(GameObject& o, bool parentActive, std::vector<GameObject*>& changed);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive();
    bool ParentActive() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct TypeLookup {
        const void* key;
        std::vector<void*> found;
    };
    mutable std::vector<TypeLookup> lookups_;
};

} // namespace qm

#include "Scene.h"
#include "SceneManager.h"

namespace qm {
template <typename T> T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Scene* s : SceneManager::Get().LoadedScenes()) {
        for (GameObject* o : s->AllObjects()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}
template <typename T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::Get().LoadedScenes()) {
        for (GameObject* o : s->AllObjects()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
    }
    return out;
}
} // namespace qm
