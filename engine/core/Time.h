#pragma once
// Frame times. The engine samples one clock once per frame; gameplay reads only this.
// Game time is scaled by timeScale; unscaled times follow the real frame time.

#include <cstdint>

namespace qm {

/// The numbers behind Time, owned by the engine and advanced once per frame.
struct FrameClock {
    double time = 0;                 // scaled game time, seconds
    double unscaledTime = 0;         // unscaled time since start, seconds
    double realtimeSinceStartup = 0; // same as unscaledTime; named as games expect
    double fixedTime = 0;            // game time of the last fixed step
    double levelLoadTime = 0;        // game time when the last scene finished loading
    float deltaTime = 0;             // scaled frame time, seconds
    float unscaledDeltaTime = 0;     // real frame time, seconds (clamped)
    float timeScale = 1;             // 0 pauses game time
    float fixedDeltaTime = 0.02f;    // fixed physics step, seconds
    float maximumDeltaTime = 1.f / 3.f;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
};

class Time {
public:
    /// Scaled game time since start, seconds.
    static float time();
    /// Scaled game time as a double, for long runs.
    static double timeAsDouble();
    /// Scaled time of this frame (the fixed step inside fixed updates), seconds.
    static float deltaTime();
    /// Real time of this frame, seconds, unaffected by timeScale.
    static float unscaledDeltaTime();
    /// Real time since start, seconds.
    static float unscaledTime();
    /// Real time since start, seconds.
    static float realtimeSinceStartup();
    /// The scale applied to game time; 0 pauses, 1 is normal.
    static float timeScale();
    /// Sets the time scale; negative values are taken as 0.
    static void SetTimeScale(float scale);
    /// The fixed physics step, seconds (default 0.02).
    static float fixedDeltaTime();
    /// Sets the fixed physics step (at least 0.001 s).
    static void SetFixedDeltaTime(float step);
    /// Game time since the last scene finished loading, seconds.
    static float timeSinceLevelLoad();
    /// Frames since start.
    static std::int64_t frameCount();

    /// The clock behind these numbers (the engine installs its own).
    static FrameClock& Clock();
    /// Installs a clock; the engine does this when it is created.
    static void Install(FrameClock* clock);
};

} // namespace qm
