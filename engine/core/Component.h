#pragma once
// A behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
//  - Awake: once, when the object is first active in the hierarchy (whether or not the
//    component is enabled). On activation, objects are visited top-down and each component
//    gets Awake, then OnEnable if enabled.
//  - OnEnable: each time the component becomes enabled on an active object.
//  - Start: once, just before the component's first Update.
//  - Update, LateUpdate: every frame while enabled on an active object.
//  - OnDisable: each time it stops being enabled on an active object. On deactivation,
//    children are visited first. Deactivating an object stops its sequences.
//  - OnDestroy: once, when it (or its object) is destroyed at the end of the frame,
//    children first; only for components that had Awake.
// Creation, re-parenting and destruction inside these callbacks are safe: activation walks a
// snapshot of the tree and destruction is deferred to the end of the frame.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Object.h"
#include "Sequence.h"

namespace qm {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to (valid from Awake on).
    GameObject& gameObject() const { return *gameObject_; }
    /// Shortcut for gameObject().transform().
    Transform& transform() const;

    /// Whether the component wants updates; a disabled component gets no Update.
    bool enabled() const { return enabled_; }
    /// Enables or disables; calls OnEnable/OnDisable when the object is active.
    void SetEnabled(bool on);
    /// Enabled and on an active object.
    bool isActiveAndEnabled() const;

    /// Starts a sequence owned by this component; it runs at once to its first wait.
    /// Refused (with a logged error) while the object is inactive.
    SequenceHandle StartSequence(Sequence sequence);
    /// Stops one sequence of this component.
    void StopSequence(const SequenceHandle& handle);
    /// Stops every sequence of this component.
    void StopAllSequences();

    /// Registers a method that delayed calls, messages and animation events can call by name.
    void Bind(std::string name, std::function<void()> method);
    /// True when a method of that name was bound.
    bool HasMethod(std::string_view name) const;
    /// Calls a bound method by name; returns false when there is none.
    bool Call(std::string_view name);

    /// Calls the bound method `name` after `seconds` of game time. An unknown name is a
    /// logged error and nothing is scheduled.
    void Invoke(std::string_view name, float seconds);
    /// Calls `name` after `first` seconds, then every `every` seconds (game time).
    void InvokeRepeating(std::string_view name, float first, float every);
    /// Cancels pending calls of one name.
    void CancelInvoke(std::string_view name);
    /// Cancels every pending call of this component.
    void CancelInvoke();
    /// True while a call of that name is pending.
    bool IsInvoking(std::string_view name) const;

    /// Lookups on the owning object, as GameObject offers them.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Lifecycle callbacks; see the top of this file for the order. The default Update,
    /// LateUpdate and OnGUI note that the component has none, and the engine stops calling
    /// them (most components have none, and every frame walks them all): an override never
    /// calls these.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Another collider entered or left this object's trigger volume (physics calls these).
    virtual void OnTriggerEnter(Component& /*otherCollider*/) {}
    virtual void OnTriggerExit(Component& /*otherCollider*/) {}
    /// The immediate-mode draw pass, once per rendered frame.
    virtual void OnGUI() { noGUI_ = true; }
    /// Every message sent to the object by name, bound or not.
    virtual void OnMessage(std::string_view /*name*/) {}

private:
    friend class GameObject;
    friend class Engine;

    void RunAwakeIfNeeded();
    void RunOnEnableIfNeeded();
    void RunOnDisableIfNeeded();
    void RunOnDestroyIfNeeded();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false; // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false, noGUI_ = false; // found to have none
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

} // namespace qm

#include "GameObject.h"

namespace qm {
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
} // namespace qm
