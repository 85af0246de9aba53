#pragma once
// The only way work finished on another thread touches game state: post a function and
// the frame loop runs it on the main thread, in posting order, early in the next frame.

#include <functional>

namespace qm {

class MainThread {
public:
    /// Queues fn for the main thread; safe from any thread.
    static void Post(std::function<void()> fn);
    /// Runs everything queued so far (the frame loop calls this). Returns how many ran.
    static int Drain();
    /// True on the thread that created the engine (or first drained the queue).
    static bool IsMainThread();
    /// Marks the calling thread as the main thread.
    static void MarkCurrentThread();
};

} // namespace qm
