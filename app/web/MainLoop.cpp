// The browser calls one frame per animation frame; the page reads the frame timings.
#include "../MainLoop.h"

#include <emscripten.h>

#include <chrono>

namespace qm::app {
namespace {

std::function<bool()> g_frame;

// Module.qmFrames: frames run and the time spent in them, for the page and its tests.
EM_JS(void, qm_frame_done, (double ms), {
    var s = Module.qmFrames || (Module.qmFrames = {count: 0, totalMs: 0, maxMs: 0});
    s.count++;
    s.totalMs += ms;
    if (ms > s.maxMs) s.maxMs = ms;
    if (s.count == 1 && Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, qm_loop_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

void Tick() {
    const auto start = std::chrono::steady_clock::now();
    const bool more = g_frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    qm_frame_done(ms);
    if (!more) {
        emscripten_cancel_main_loop();
        qm_loop_ended();
    }
}

} // namespace

void RunMainLoop(std::function<bool()> frame) {
    g_frame = std::move(frame);
    emscripten_set_main_loop(&Tick, 0, 1); // 0: the browser's frame rate; 1: never return
}

} // namespace qm::app
