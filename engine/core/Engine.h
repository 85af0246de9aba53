#pragma once
// The engine's runtime: the clock, the scenes, the components, sequences, delayed calls and
// registered systems, stepped one frame at a time. One engine is current at a time; tests
// make their own.
//
// Order of one frame:
//   1. clock advanced;           2. systems' BeginFrame (input);
//   3. main-thread posts;        4. fixed steps (systems' FixedUpdate);
//   5. Start of new components;  6. Update;
//   7. sequences, delayed calls; 8. systems' Update;
//   9. LateUpdate;              10. systems' LateUpdate;
//  11. systems' Render;         12. end-of-frame sequences;
//  13. deferred destruction;    14. scene loads step;  15. systems' EndFrame.

#include <memory>
#include <string>
#include <vector>

#include "Object.h"
#include "SceneManager.h"
#include "Sequence.h"
#include "System.h"
#include "Time.h"

namespace qm {

class Component;
class GameObject;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine (the one created last and still alive).
    static Engine& Current();
    /// True while some engine exists.
    static bool Exists();

    /// Runs one frame of realDelta seconds of real time.
    void Frame(double realDelta);
    /// Runs frames of a fixed step until `seconds` of real time have passed.
    void Run(double seconds, double step = 1.0 / 60.0);
    /// Runs n frames of a fixed step.
    void RunFrames(int n, double step = 1.0 / 60.0);

    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    FrameClock& clock() { return clock_; }
    /// Game time gathered toward the next fixed step, seconds; with the clock it is all a
    /// replay needs to take up a run's timing at one frame.
    double fixedAccumulator() const { return fixedAccumulator_; }
    /// Sets the time gathered toward the next fixed step (a replay taking up a run's timing).
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

    /// Adds a system (not owned); it is stepped from the next stage on.
    void AddSystem(System* system);
    /// Removes a system.
    void RemoveSystem(System* system);
    /// Adds a system the engine owns and destroys last.
    template <typename T, typename... A> T* Own(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        owned_.push_back(std::move(s));
        AddSystem(raw);
        return raw;
    }
    /// A registered system of type T, or nullptr.
    template <typename T> T* FindSystem() const {
        for (System* s : systems_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    /// Calls OnGUI on every active, enabled component (the renderer's immediate pass).
    void CallOnGUI();
    /// Components alive now (enabled or not).
    std::size_t componentCount() const { return components_.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    struct DelayedCall {
        Component* owner;
        std::weak_ptr<const void> life;
        std::string name;
        std::function<void()> fn;
        double due;
        double every; // <= 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        GameObject* object;
        std::weak_ptr<const void> life;
        double due;
    };

    void Register(Component* c);
    void ScheduleDestroy(GameObject* o);
    void ScheduleDestroy(Component* c);
    void AddCall(DelayedCall call) { calls_.push_back(std::move(call)); }
    void StepCalls();
    void FlushDestroyed();
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void ForgetComponent(Component* c);

    FrameClock clock_;
    SceneManager scenes_;
    SequenceScheduler sequences_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> owned_;
    std::vector<Component*> components_;
    std::size_t deadComponents_ = 0;
    std::vector<DelayedCall> calls_;
    // Weak, because a queued object can be freed first (its scene unloads, its parent goes).
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroy_;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
};

} // namespace qm
