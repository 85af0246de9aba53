/*
 * Creates, finds, activates and messages objects and their components. An object's effective state
 * is cached in activeInHierarchy_; RefreshActive recomputes it down the tree from own flag, parent
 * and scene, then runs the callbacks of what changed. Destroy only queues work, which the current
 * Engine carries out later, so Attach and Destroy need an engine to exist. Callbacks may free
 * objects, so the passes that run them hold weak Refs and check each before use.
 */
#include "GameObject.h"

#include <algorithm>

#include "Component.h"
#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "SceneManager.h"

namespace qm {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) {
        // A component's destructor may look up others and refill the cache, so it is dropped again
        // before each removal.
        ComponentsChanged();
        components_.pop_back();
    }
    ComponentsChanged();
}

GameObject* GameObject::Create(std::string name) {
    Scene* s = SceneManager::Get().GetActiveScene();
    if (!s) s = &SceneManager::Get().KeptScene();
    return s->Create(std::move(name));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (!parent) return Create(std::move(name));
    return parent->gameObject().scene()->Create(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: empty prefab");
        return nullptr;
    }
    Scene* s = parent ? parent->gameObject().scene() : SceneManager::Get().GetActiveScene();
    if (!s) s = &SceneManager::Get().KeptScene();
    GameObject* root = prefab(*s);
    // The prefab gets only a scene, so its root is parented after it is built; Awake and OnEnable
    // may have run by then without the parent.
    if (root && parent) root->transform().SetParent(parent, false);
    return root;
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    auto& engine = Engine::Current();
    if (delay > 0.f) {
        // destroyRequested_ stays false while the delay runs, so a direct Destroy can still come
        // first; the expired life token then voids this entry. The delay is in game time: asked at
        // 10 with 2, it falls due at 12.
        engine.delayedDestroy_.push_back({object, object->LifeToken(), engine.clock().time + delay});
        return;
    }
    engine.ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    Engine::Current().ScheduleDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, even when a child is passed in.
    Transform* root = object->transform().root();
    GameObject& top = root->gameObject();
    Scene& kept = SceneManager::Get().KeptScene();
    if (top.scene_ == &kept) return;
    std::erase(top.scene_->roots_, root);
    top.scene_->MoveObjectTree(top, kept);
    kept.roots_.push_back(root);
    // The new scene's isLoaded() feeds the active state, so it is recomputed after the move.
    top.RefreshActive();
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : SceneManager::Get().LoadedScenes()) {
        for (GameObject* o : s->AllObjects()) {
            if (o->activeInHierarchy_ && o->name_ == name) return o;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::Get().LoadedScenes()) {
        for (GameObject* o : s->AllObjects()) {
            if (o->activeInHierarchy_ && o->tag_ == tag) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::Get().LoadedScenes()) {
        for (GameObject* o : s->AllObjects()) {
            if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
        }
    }
    return out;
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject().SetLayerRecursively(layer);
}

bool GameObject::IsGone(const Component* c) { return c->destroyed_; }

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_) {
        if (!c->destroyed_) out.push_back(c.get());
    }
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Listed and registered before activation, so Awake can already find the component. On an
    // inactive object, Awake waits until RefreshActive turns the object on.
    components_.push_back(std::move(component));
    ComponentsChanged();
    Engine::Current().Register(c);
    if (activeInHierarchy_) {
        ActivateComponent(*c, *this);
    }
}

void GameObject::ActivateComponent(Component& c, GameObject& o) {
    if (c.destroyRequested_ || !o.activeInHierarchy_) return;
    c.RunAwakeIfNeeded();
    // Awake may have switched the object off, hence the second test; a disabled component gets
    // Awake but no OnEnable.
    if (c.enabled_ && o.activeInHierarchy_) c.RunOnEnableIfNeeded();
}

bool GameObject::ParentActive() const {
    const Transform* p = transform_.parent();
    return p ? p->gameObject().activeInHierarchy_ : true;
}

void GameObject::CollectChanges(GameObject& o, bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = o.activeSelf_ && parentActive && o.scene_->isLoaded();
    // Children depend on this object only through now, so an unchanged value ends the walk:
    // turning on a parent skips a child whose own flag is off, with its subtree.
    if (now == o.activeInHierarchy_) return;
    changed.push_back(&o);
    o.activeInHierarchy_ = now;
    for (Transform* c : o.transform_.children()) CollectChanges(c->gameObject(), now, changed);
}

void GameObject::RefreshActive() {
    std::vector<GameObject*> changed;
    CollectChanges(*this, ParentActive(), changed);
    if (changed.empty()) return;
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    // Entries share one direction, since a child is active only under an active parent, so the
    // first one tells it for the list.
    if (changed.front()->activeInHierarchy_) {
        for (auto& r : refs) { // top-down
            GameObject* o = r.get();
            // A callback may have flipped this object back; the nested RefreshActive has then done
            // its work already.
            if (!o || !o->activeInHierarchy_) continue;
            std::vector<Ref<Component>> comps(o->components_.size());
            for (std::size_t i = 0; i < comps.size(); ++i) comps[i] = o->components_[i].get();
            for (auto& c : comps) {
                if (c) ActivateComponent(*c, *o);
            }
        }
    } else {
        for (auto it = refs.rbegin(); it != refs.rend(); ++it) { // children first
            GameObject* o = it->get();
            if (!o || o->activeInHierarchy_) continue;
            std::vector<Ref<Component>> comps(o->components_.size());
            for (std::size_t i = 0; i < comps.size(); ++i) comps[i] = o->components_[i].get();
            for (auto& c : comps) {
                if (!c) continue;
                c->StopAllSequences();
                c->RunOnDisableIfNeeded();
            }
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only this flag changes; callbacks wait until the parent becomes
    // active.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::SendMessage(std::string_view name) {
    // No active or enabled test is made here, so components of an inactive object get the message
    // too.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c || c->destroyed_) continue;
        c->Call(name);
        c->OnMessage(name);
    }
}

void GameObject::BroadcastMessage(std::string_view name) {
    if (!activeInHierarchy_) return;
    Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> kids;
    // Gathered before the object's own handlers run, so children they add get no message.
    for (Transform* c : transform_.children()) kids.emplace_back(&c->gameObject());
    SendMessage(name);
    for (auto& k : kids) {
        if (k) k->BroadcastMessage(name);
    }
}

void GameObject::SendMessageUpwards(std::string_view name) {
    std::vector<Ref<GameObject>> chain;
    // The chain is fixed first, so a handler that reparents does not change who is called.
    for (Transform* t = &transform_; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    for (auto& o : chain) {
        if (o) o->SendMessage(name);
    }
}

} // namespace qm
