/*
 * Runs coroutines in step with the frame loop. Each started sequence has one SequenceState: root
 * is the outermost coroutine, leaf the innermost one, which is the one to resume. Awaiting a wait
 * type records its condition in that state; Step resumes sequences whose condition holds, and
 * StepEndOfFrame those waiting for the end of the frame. depth_ counts the resumes and steps in
 * progress, and Collect destroys finished or stopped coroutines only when it is zero.
 */
#include "Sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Log.h"
#include "Time.h"

namespace qm {

using detail::SequenceState;
using detail::WaitKind;

namespace {
bool g_inEndOfFrameStep = false;
}

void SequenceState::SetWait(WaitKind k, double untilTime) {
    kind = k;
    until = untilTime;
    // Step skips a sequence suspended in the current frame, so even a wait of zero seconds lasts
    // until the next one.
    suspendFrame = Time::Clock().frameCount;
    suspendedAtEndOfFrame = g_inEndOfFrameStep;
}

// A finished child hands control straight to its parent, which becomes the leaf again. A finished
// root marks the state done and returns to whoever called resume.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception so the handlers below can tell its type and read its
        // message.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence stopped by an unknown exception");
    }
    // The state is shared by the whole chain of nested sequences, so the scheduler will not pick
    // up any part of it again.
    if (state) state->stopped = true;
}

// The child joins its parent's state and becomes the leaf. Returning its handle starts it at once,
// within the same resume.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    // Stored as a point in time: a wait of 0.5 begun at 2.0 gives 2.5, so with frames at 2.4 and
    // 2.6 it resumes at 2.6.
    h.promise().state->SetWait(WaitKind::GameTime, Time::Clock().time + seconds);
}

void WaitRealtime::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().state->SetWait(WaitKind::RealTime, Time::Clock().realtimeSinceStartup + seconds);
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    auto* s = h.promise().state;
    // Moved into the state because Step tests it there, first in the next frame.
    s->predicate = std::move(predicate);
    s->SetWait(WaitKind::Until, 0);
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().state->SetWait(WaitKind::NextFrame, 0);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().state->SetWait(WaitKind::EndOfFrame, 0);
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : states_) {
        if (s->root) s->root.destroy();
        s->root = {};
    }
}

// Runs the sequence up to its first wait before returning. One that never waits is already
// finished by then, and is collected here unless the call came from inside another sequence or
// step. The owner serves only as a key for StopAll and CountOf and is not dereferenced.
SequenceHandle SequenceScheduler::Start(Sequence sequence, const Component* owner) {
    if (!sequence.Valid()) return {};
    auto state = std::make_shared<SequenceState>();
    state->root = sequence.Release();
    state->leaf = state->root;
    state->owner = owner;
    state->root.promise().state = state.get();
    states_.push_back(state);
    Resume(*state);
    if (depth_ == 0) Collect();
    return SequenceHandle(state);
}

void SequenceScheduler::Resume(SequenceState& s) {
    // Cleared before resuming, because the coroutine sets its next wait while it runs and a later
    // reset would wipe it.
    s.kind = WaitKind::None;
    s.predicate = nullptr;
    // Keeps a step started from inside this sequence from resuming it while it is already running.
    s.running = true;
    ++depth_;
    s.leaf.resume();
    --depth_;
    s.running = false;
}

// Only sets a flag when called from a running sequence. One that stops itself therefore continues
// to its next suspension, and its frame is destroyed later.
void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (auto s = handle.State().lock()) s->stopped = true;
    if (depth_ == 0) Collect();
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& s : states_) {
        if (s->owner == owner) s->stopped = true;
    }
    if (depth_ == 0) Collect();
}

void SequenceScheduler::Step() {
    const auto& clock = Time::Clock();
    const std::int64_t frame = clock.frameCount;
    const std::size_t n = states_.size(); // sequences started during the step wait for the next one
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        // This reference stays valid if states_ grows, since the vector holds shared pointers, and
        // nothing is removed while depth_ is above zero.
        SequenceState& s = *states_[i];
        if (s.done || s.stopped || s.running || s.suspendFrame >= frame) continue;
        bool ready = false;
        switch (s.kind) {
        case WaitKind::GameTime: ready = clock.time >= s.until; break;
        case WaitKind::RealTime: ready = clock.realtimeSinceStartup >= s.until; break;
        case WaitKind::Until: ready = !s.predicate || s.predicate(); break;
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::None: ready = true; break;
        case WaitKind::EndOfFrame: break;
        }
        // Checked again because the predicate itself may have stopped the sequence.
        if (ready && !s.stopped) Resume(s);
    }
    --depth_;
    if (depth_ == 0) Collect();
}

void SequenceScheduler::StepEndOfFrame() {
    const std::int64_t frame = Time::Clock().frameCount;
    const std::size_t n = states_.size();
    ++depth_;
    // Saved and restored so that a nested call does not clear the flag for the outer one.
    const bool outer = g_inEndOfFrameStep;
    g_inEndOfFrameStep = true;
    for (std::size_t i = 0; i < n; ++i) {
        SequenceState& s = *states_[i];
        // A sequence that began this wait in frame 10's Step resumes at the end of frame 10; one
        // that asks again during that end step resumes in frame 11.
        if (s.done || s.stopped || s.running || s.kind != WaitKind::EndOfFrame) continue;
        // One that asked for the end of the frame during this very step waits for the next.
        if (s.suspendFrame == frame && s.suspendedAtEndOfFrame) continue;
        Resume(s);
    }
    g_inEndOfFrameStep = outer;
    --depth_;
    if (depth_ == 0) Collect();
}

void SequenceScheduler::Collect() {
    // Frames are destroyed only when no sequence is on the stack.
    std::vector<std::shared_ptr<SequenceState>> dead;
    // Dead states leave the list before any frame is destroyed, so a destructor that starts or
    // stops sequences, and so collects again, cannot reach them twice.
    std::erase_if(states_, [&](const std::shared_ptr<SequenceState>& s) {
        if (s->done || s->stopped) {
            dead.push_back(s);
            return true;
        }
        return false;
    });
    for (auto& s : dead) {
        s->stopped = s->stopped || !s->done;
        if (s->root) s->root.destroy(); // may run destructors that start or stop sequences
        s->root = {};
    }
}

// Finished and stopped sequences can linger in states_ until the next Collect, so they are
// filtered out.
std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(),
                                                  [](auto& s) { return !s->done && !s->stopped; }));
}

std::size_t SequenceScheduler::CountOf(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [&](auto& s) {
        return s->owner == owner && !s->done && !s->stopped;
    }));
}

} // namespace qm
