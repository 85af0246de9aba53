/*
 * Queues functions from any thread under a mutex and runs them, in posting order, on whichever
 * thread calls Drain.
 */
#include "MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace qm {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Holds the thread that ran static initialisation until MarkCurrentThread replaces it.
std::thread::id g_main = std::this_thread::get_id();
} // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

int MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Emptying the queue here lets the functions run unlocked, so one may Post again without
        // deadlock; that call waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_main; }
void MainThread::MarkCurrentThread() { g_main = std::this_thread::get_id(); }

} // namespace qm
