#pragma once
// One background thread per stand-in service: jobs run after a delay, in due order. The
// thread only computes answers; whatever touches game state is posted to the main thread.
// Jobs not yet run when the worker is destroyed are dropped.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qm::detail {

class Worker {
public:
    /// Starts the thread; the name shows in log lines about it.
    explicit Worker(std::string name);
    /// Stops the thread, dropping jobs not yet started, and waits for a running one.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Runs job on the worker thread after delay (negative delays count as zero).
    void After(std::chrono::duration<double> delay, std::function<void()> job);
    /// True when called from this worker's thread.
    bool OnWorkerThread() const;
    /// The worker thread's id.
    std::thread::id Id() const { return thread_.get_id(); }

private:
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> jobs_;
    std::thread thread_;
};

} // namespace qm::detail
