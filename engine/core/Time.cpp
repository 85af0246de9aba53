/*
 * Static reads and writes of one shared clock. The pointer starts at a local fallback and returns
 * to it when null is installed, so it never holds null and time can be read before an engine
 * exists.
 */
#include "Time.h"

#include <algorithm>

namespace qm {
namespace {
FrameClock g_fallback;
FrameClock* g_clock = &g_fallback;
} // namespace

FrameClock& Time::Clock() { return *g_clock; }
void Time::Install(FrameClock* clock) { g_clock = clock ? clock : &g_fallback; }

float Time::time() { return static_cast<float>(g_clock->time); }
double Time::timeAsDouble() { return g_clock->time; }
// In a fixed step the scale only switches time on or off: with a 0.02 s step, scale 0.5 still
// gives 0.02 and scale 0 gives 0.
float Time::deltaTime() { return g_clock->inFixedStep ? g_clock->fixedDeltaTime * (g_clock->timeScale > 0 ? 1.f : 0.f) : g_clock->deltaTime; }
float Time::unscaledDeltaTime() { return g_clock->unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(g_clock->unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_clock->realtimeSinceStartup); }
float Time::timeScale() { return g_clock->timeScale; }
void Time::SetTimeScale(float scale) { g_clock->timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return g_clock->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { g_clock->fixedDeltaTime = std::max(0.001f, step); }
float Time::timeSinceLevelLoad() { return static_cast<float>(g_clock->time - g_clock->levelLoadTime); }
std::int64_t Time::frameCount() { return g_clock->frameCount; }

} // namespace qm
