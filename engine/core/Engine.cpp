/*
 * Drives the runtime by advancing one clock per frame and passing its times on to systems,
 * components, sequences and delayed calls in a fixed order. Components sit in a flat registry: a
 * slot is nulled when its component goes and compacted at one point in Frame, so indices hold
 * while callbacks run. Destruction is queued and carried out late in the frame by FlushDestroyed,
 * which disables, notifies and then frees. Engines nest, each remembering the one before it and
 * making it current again when destroyed.
 */
#include "Engine.h"

#include <algorithm>

#include "Component.h"
#include "GameObject.h"
#include "Log.h"
#include "MainThread.h"
#include "Scene.h"

namespace qm {
namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedSteps = 8;
} // namespace

Engine::Engine() : previous_(g_current) {
    g_current = this;
    Time::Install(&clock_);
    MainThread::MarkCurrentThread();
}

// This engine stays current until the end, so callbacks run by the teardown still reach it through
// Current(). previous_ is a raw pointer, so nested engines must end in reverse order of creation.
Engine::~Engine() {
    scenes_.Shutdown();
    FlushDestroyed();
    systems_.clear();
    while (!owned_.empty()) owned_.pop_back(); // newest first
    g_current = previous_;
    Time::Install(previous_ ? &previous_->clock_ : nullptr);
}

Engine& Engine::Current() { return *g_current; }
bool Engine::Exists() { return g_current != nullptr; }

void Engine::AddSystem(System* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(System* system) { std::erase(systems_, system); }

void Engine::Register(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
}

void Engine::ForgetComponent(Component* c) {
    // The slot is nulled, not erased, because a pass may be walking the registry by index. A
    // repeated call is harmless, as the index is then out of range.
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        ++deadComponents_;
    }
    c->registryIndex_ = static_cast<std::size_t>(-1);
}

void Engine::Frame(double realDelta) {
    // 1. The one clock sample of this frame.
    clock_.frameCount++;
    // Negative input counts as 0 and a stall is cut short: with maximumDeltaTime at 0.1, a 2 s
    // hitch advances the frame by 0.1 s.
    const float udt = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(clock_.maximumDeltaTime)));
    clock_.unscaledDeltaTime = udt;
    clock_.unscaledTime += udt;
    clock_.realtimeSinceStartup = clock_.unscaledTime;
    clock_.deltaTime = udt * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    auto systems = systems_; // a stage may add or remove systems
    for (System* s : systems) s->BeginFrame();
    MainThread::Drain();

    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // Whole steps are taken and the remainder is carried over: 0.05 s gathered with a 0.02 step
    // gives two steps and leaves 0.01 for the next frame.
    while (fixedAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime && steps < kMaxFixedSteps) {
        clock_.inFixedStep = true;
        clock_.fixedTime += clock_.fixedDeltaTime;
        for (System* s : systems) s->FixedUpdate(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedSteps) fixedAccumulator_ = 0; // never spiral after a long stall

    // Compaction is done here because no loop in Frame is indexing the registry yet. The indices
    // must be rewritten with it, or ForgetComponent would miss the slot and leave a dangling
    // pointer.
    if (deadComponents_ > 0) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        deadComponents_ = 0;
    }
    // Components added during these passes wait for the next frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Read the slot afresh each turn: an earlier Update may have nulled it or made the vector
        // grow.
        Component* c = components_[i];
        if (c && c->started_ && !c->noUpdate_ && c->isActiveAndEnabled()) c->Update();
    }

    sequences_.Step();
    StepCalls();
    for (System* s : systems) s->Update();

    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->noLateUpdate_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (System* s : systems) s->LateUpdate();
    for (System* s : systems) s->Render();

    sequences_.StepEndOfFrame();
    FlushDestroyed();
    scenes_.Step();
    for (System* s : systems) s->EndFrame();
}

void Engine::Run(double seconds, double step) {
    // step must be above zero or t never advances. The epsilon stops an extra frame when the sum
    // lands just under seconds.
    for (double t = 0; t + kTimeEpsilon < seconds; t += step) Frame(step);
}

void Engine::RunFrames(int n, double step) {
    for (int i = 0; i < n; ++i) Frame(step);
}

void Engine::CallOnGUI() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->noGUI_ && c->isActiveAndEnabled()) c->OnGUI();
    }
}

void Engine::StepCalls() {
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        if (calls_[i].life.expired()) {
            calls_[i].cancelled = true;
            continue;
        }
        if (clock_.time + kTimeEpsilon < calls_[i].due) continue;
        auto fn = calls_[i].fn; // the call may add calls and move the vector
        // Counted from the old due time, so lateness does not build up. A 0.1 s repeat due at 1.0
        // but run at 1.25 is next due at 1.1, and catches up one call per frame.
        if (calls_[i].every > 0) {
            calls_[i].due += calls_[i].every;
        } else {
            calls_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Engine::ScheduleDestroy(GameObject* o) {
    o->destroyRequested_ = true;
    destroyQueue_.emplace_back(o);
}

void Engine::ScheduleDestroy(Component* c) {
    c->destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Engine::FlushDestroyed() {
    for (auto& d : delayedDestroy_) {
        if (!d.life.expired() && clock_.time + kTimeEpsilon >= d.due) {
            ScheduleDestroy(d.object);
            // Dropping the token marks the entry as handled, so the erase below removes it along
            // with entries whose object died early.
            d.life.reset();
        }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return d.life.expired(); });

    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Working on a moved-out list lets OnDestroy queue more without disturbing this loop; the
        // outer loop picks those up.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps) {
            if (c) DestroyComponentNow(c.get());
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objs) {
            if (o) DestroyNow(o.get());
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    c->RunOnDisableIfNeeded();
    c->RunOnDestroyIfNeeded();
    GameObject& o = c->gameObject();
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != o.components_.end()) {
        auto dying = std::move(*it);
        o.components_.erase(it);
        o.ComponentsChanged();
    }
}

void Engine::DestroyNow(GameObject* o) {
    Ref<GameObject> ref(o);
    o->destroyRequested_ = true;
    // Disable the tree (children first), then OnDestroy (children first), then free it.
    if (o->activeInHierarchy_) {
        o->activeSelf_ = false;
        o->RefreshActive();
        if (!ref) return;
    }
    // The walk puts parents ahead of their descendants, so reading it backwards gives children
    // first. For A with children B and C, tree is A, C, B and is handled as B, C, A.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        g->destroyRequested_ = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        std::vector<Ref<Component>> comps;
        for (auto& c : (*it)->components_) comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (c) c->RunOnDestroyIfNeeded();
        }
    }
    if (!ref) return;
    Scene* scene = o->scene_;
    o->transform_.DetachFromParent();
    // Free children before parents so no transform points at a freed parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Scene* s = (*it)->scene_;
        auto owned = s->Take(*it);
        owned.reset();
    }
    (void)scene;
}

} // namespace qm
