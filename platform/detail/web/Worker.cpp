// A page without threads: the jobs run on the browser's own timers, on the main thread,
// between frames. Each worker keeps at most one timer armed, for its earliest job.
#include "../Worker.h"

#include <emscripten/eventloop.h>

#include <unordered_map>

namespace qm::detail {
namespace {
std::unordered_map<const Worker*, long> g_timer; // the armed timer of each worker
const Worker* g_running = nullptr;               // the worker whose jobs are running now

void Arm(Worker* w, void (*fire)(void*), double ms) {
    if (auto it = g_timer.find(w); it != g_timer.end()) emscripten_clear_timeout(it->second);
    g_timer[w] = emscripten_set_timeout(fire, ms > 0 ? ms : 0, w);
}

void Disarm(const Worker* w) {
    if (auto it = g_timer.find(w); it != g_timer.end()) {
        emscripten_clear_timeout(it->second);
        g_timer.erase(it);
    }
}
} // namespace

Worker::Worker(std::string name) : name_(std::move(name)) {}

Worker::~Worker() {
    stop_ = true;
    jobs_.clear();
    Disarm(this);
}

void Worker::After(std::chrono::duration<double> delay, std::function<void()> job) {
    if (delay.count() < 0) delay = std::chrono::duration<double>(0);
    if (stop_) return;
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay);
    jobs_.emplace(due, std::move(job));
    // Never run inside the caller, as a thread would not; a running batch re-arms at its end.
    if (g_running == this) return;
    const double ms = std::chrono::duration<double, std::milli>(jobs_.begin()->first - std::chrono::steady_clock::now()).count();
    Arm(this, [](void* self) { static_cast<Worker*>(self)->Run(); }, ms);
}

bool Worker::OnWorkerThread() const { return g_running == this; }

void Worker::Run() {
    g_timer.erase(this); // this timer has fired
    const Worker* outer = g_running;
    g_running = this;
    while (!stop_ && !jobs_.empty() && jobs_.begin()->first <= std::chrono::steady_clock::now()) {
        auto job = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        job(); // the page catches no exceptions: a throwing job stops the game with the error cover
    }
    g_running = outer;
    if (stop_ || jobs_.empty()) return;
    const double ms = std::chrono::duration<double, std::milli>(jobs_.begin()->first - std::chrono::steady_clock::now()).count();
    Arm(this, [](void* self) { static_cast<Worker*>(self)->Run(); }, ms);
}

} // namespace qm::detail
