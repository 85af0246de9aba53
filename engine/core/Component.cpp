/*
 * Runs a component's lifecycle callbacks behind flags, so a repeated request does nothing.
 * Sequences and delayed calls are kept by the Engine with this component as their owner, which is
 * how they are found again to be stopped or cancelled. Bind fills the table of named methods that
 * Call and InvokeRepeating search.
 */
#include "Component.h"

#include <algorithm>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace qm {

Component::~Component() {
    // A component may outlive the engine, and then has nothing to unregister from.
    if (Engine::Exists()) {
        auto& e = Engine::Current();
        e.ForgetComponent(this);
        e.sequences().StopAll(this);
    }
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // enabled_ is already stored here, so on an inactive object the change is kept without any
    // callback.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyRequested_) return;
    if (on) {
        RunAwakeIfNeeded();
        RunOnEnableIfNeeded();
    } else {
        RunOnDisableIfNeeded();
    }
}

void Component::RunAwakeIfNeeded() {
    if (awoken_) return;
    // Set before the callback, so a nested request from inside Awake returns at once.
    awoken_ = true;
    Awake();
}

void Component::RunOnEnableIfNeeded() {
    if (enabledState_) return;
    enabledState_ = true;
    OnEnable();
}

void Component::RunOnDisableIfNeeded() {
    if (!enabledState_) return;
    enabledState_ = false;
    OnDisable();
}

void Component::RunOnDestroyIfNeeded() {
    if (destroyed_) return;
    // Set first, because StartSequence refuses once it is true: OnDestroy, which runs after the
    // sequences are stopped, cannot start another.
    destroyed_ = true;
    if (gameObject_) gameObject_->ComponentsChanged();
    StopAllSequences();
    CancelInvoke();
    if (awoken_) OnDestroy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("sequence not started: object '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    return Engine::Current().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(const SequenceHandle& handle) { Engine::Current().sequences().Stop(handle); }

void Component::StopAllSequences() { Engine::Current().sequences().StopAll(this); }

void Component::Bind(std::string name, std::function<void()> method) {
    for (auto& [n, m] : methods_) {
        // Binding a name again replaces its method, so a name occurs at most once in the table.
        if (n == name) {
            m = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::HasMethod(std::string_view name) const {
    return std::any_of(methods_.begin(), methods_.end(), [&](auto& m) { return m.first == name; });
}

bool Component::Call(std::string_view name) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            auto fn = m; // the method may rebind itself
            fn();
            return true;
        }
    }
    return false;
}

// The zero interval stands for a single call.
void Component::Invoke(std::string_view name, float seconds) { InvokeRepeating(name, seconds, 0.f); }

void Component::InvokeRepeating(std::string_view name, float first, float every) {
    for (auto& [n, m] : methods_) {
        if (n == name) {
            auto& e = Engine::Current();
            // The delay becomes an absolute game time: at clock 10, a first of 2.5 is due at 12.5.
            e.AddCall({this, LifeToken(), n, m, e.clock().time + first, every});
            return;
        }
    }
    Log::Error("Invoke: no method '" + std::string(name) + "' on '" + (gameObject_ ? gameObject_->name() : "?") + "'");
}

void Component::CancelInvoke(std::string_view name) {
    if (!Engine::Exists()) return;
    for (auto& c : Engine::Current().calls_) {
        // Calls are marked and not erased, so cancelling leaves the list's size and order alone;
        // IsInvoking skips marked ones.
        if (c.owner == this && c.name == name) c.cancelled = true;
    }
}

void Component::CancelInvoke() {
    if (!Engine::Exists()) return;
    for (auto& c : Engine::Current().calls_) {
        if (c.owner == this) c.cancelled = true;
    }
}

bool Component::IsInvoking(std::string_view name) const {
    for (auto& c : Engine::Current().calls_) {
        if (c.owner == this && c.name == name && !c.cancelled) return true;
    }
    return false;
}

} // namespace qm
