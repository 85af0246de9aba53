/*
 * Answers dependency checks after a delay, with calls made during a running check sharing its
 * result. The first caller starts the worker, and one closure on the main thread then sets the
 * status and answers everyone waiting.
 */
#include "SimulatedDependencyCheck.h"

#include <engine/core/MainThread.h>

namespace qm {

SimulatedDependencyCheck::SimulatedDependencyCheck(DependencyCheckSettings settings) : settings_(settings) {}

SimulatedDependencyCheck::~SimulatedDependencyCheck() = default;

void SimulatedDependencyCheck::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    waiting_.push_back(std::move(done));
    if (waiting_.size() > 1) return; // already checking
    const DependencyStatus result = settings_.result;
    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(settings_.latencySeconds), [this, alive, result] {
        MainThread::Post([this, alive, result] {
            if (alive.expired()) return;
            status_ = result;
            // Emptied before the callbacks run, so one that asks again starts a new check.
            auto waiting = std::move(waiting_);
            waiting_.clear();
            for (auto& fn : waiting) {
                if (fn) fn(result);
            }
        });
    });
}

} // namespace qm
