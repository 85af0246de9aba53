#pragma once
// Timed sequences as C++20 coroutines:
//
//   Sequence Blink(Image* img) {
//       for (;;) { img->SetAlpha(0); co_await Wait(0.5f); img->SetAlpha(1); co_await Wait(0.5f); }
//   }
//   StartSequence(Blink(img));
//
// A sequence runs at once up to its first wait. Waits: Wait(s) in game time (paused at time
// scale 0), WaitRealtime(s), WaitUntil(pred), NextFrame(), EndOfFrame(), and co_await of
// another Sequence, which runs it to its end first. A stopped sequence never resumes: its
// frame is destroyed, so cleanup that must run belongs in a destructor (a scope guard).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace qm {

class Component;

namespace detail {

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Until, NextFrame, EndOfFrame };

struct SequenceState;

} // namespace detail

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::SequenceState* state = nullptr;
        std::coroutine_handle<promise_type> parent;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    /// True when this object holds a coroutine.
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence from inside another runs the inner one to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    /// Hands the coroutine over (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

struct SequenceState {
    Sequence::Handle root;
    Sequence::Handle leaf; // the innermost sequence, the one that is waiting
    WaitKind kind = WaitKind::None;
    bool suspendedAtEndOfFrame = false;
    bool running = false;
    bool done = false;
    bool stopped = false;
    double until = 0;
    std::int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    const Component* owner = nullptr;

    void SetWait(WaitKind k, double untilTime);
};

} // namespace detail

/// Names a running sequence so it can be stopped on its own.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceState> s) : state_(std::move(s)) {}
    /// True while the sequence has neither finished nor been stopped.
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::weak_ptr<detail::SequenceState> State() const { return state_; }

private:
    std::weak_ptr<detail::SequenceState> state_;
};

/// Resumes after s seconds of game time (never while the time scale is 0).
struct Wait {
    explicit Wait(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after s seconds of real time, whatever the time scale.
struct WaitRealtime {
    explicit WaitRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which the predicate is true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> pred) : predicate(std::move(pred)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Runs every sequence of the engine. Components reach it through StartSequence.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Starts a sequence owned by a component (or by nobody), running it to its first wait.
    SequenceHandle Start(Sequence sequence, const Component* owner);
    /// Stops one sequence; it never resumes.
    void Stop(const SequenceHandle& handle);
    /// Stops every sequence of an owner.
    void StopAll(const Component* owner);
    /// Resumes the sequences whose waits are over (the frame's sequence step).
    void Step();
    /// Resumes the sequences waiting for the end of the frame.
    void StepEndOfFrame();
    /// Sequences started and not yet finished or stopped.
    std::size_t Count() const;
    /// Sequences of one owner still running.
    std::size_t CountOf(const Component* owner) const;

private:
    void Resume(detail::SequenceState& s);
    void Collect();
    std::vector<std::shared_ptr<detail::SequenceState>> states_;
    int depth_ = 0;
};

} // namespace qm
