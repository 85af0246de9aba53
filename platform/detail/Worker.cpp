/*
 * Runs delayed jobs one at a time on a single thread, from a queue sorted by due time. After adds
 * a job and wakes Run, which sleeps until the earliest is due. The mutex guards the queue and
 * stop_ but is released while a job runs, so a job may call After itself.
 */
#include "Worker.h"

#include <engine/core/Log.h>

namespace qm::detail {

// thread_ is the last member declared, so the mutex and queue exist before Run uses them.
Worker::Worker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void Worker::After(std::chrono::duration<double> delay, std::function<void()> job) {
    if (delay.count() < 0) delay = std::chrono::duration<double>(0);
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay);
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        jobs_.emplace(due, std::move(job));
    }
    wake_.notify_all();
}

bool Worker::OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

void Worker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = jobs_.begin();
        // A copy: the job's node may be erased (by the destructor) while we wait.
        const auto due = first->first;
        if (std::chrono::steady_clock::now() < due) {
            // An earlier job may arrive meanwhile, so each wakeup looks at the queue afresh.
            wake_.wait_until(lock, due);
            continue;
        }
        auto job = std::move(first->second);
        jobs_.erase(first);
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(name_ + ": background job failed: " + e.what());
        } catch (...) {
            Log::Error(name_ + ": background job failed");
        }
        lock.lock();
    }
}

} // namespace qm::detail
