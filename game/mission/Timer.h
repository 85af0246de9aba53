#pragma once
// The countdown of levels with a time limit: pops up, moves to its counting place, counts the
// remaining minutes and seconds on game time, and when the time is up shows "END", moves
// back and ends the mission as lost. The scene builder hands it to GameController::timer.

#include <string>

#include <glm/vec2.hpp>

#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

#include "MissionTimer.h"

namespace qm {

class RectTransform;
class Text;

class Timer : public MissionTimer {
public:
    Ref<RectTransform> myRect;      ///< the timer's HUD element; hidden until the timer starts
    Ref<Text> time;                 ///< the remaining time
    glm::vec2 startPosition{0.f};   ///< anchored position where it pops up and returns at the end
    glm::vec2 targetPosition{0.f};  ///< anchored position where it stays while counting
    float totalTime = 0;            ///< the limit, seconds
    float currentTime = 0;          ///< game time elapsed since counting began, seconds
    float tickSeconds = 0.5f;       ///< game time between two looks at the clock
    float loseDelay = 1.5f;         ///< seconds from the time-out to the lost mission

    /// Starts the countdown for value seconds; a value of 0 or less starts nothing.
    void OnStart(int value) override;
    /// As OnStart, for a limit in seconds with a fraction.
    void OnStartSeconds(float value);
    /// True from the start of counting until it ends (timed out or stopped).
    bool IsCounting() const { return counting_; }
    /// True once the end animation has run.
    bool IsEnded() const { return ended_; }

    /// Seconds as minutes ":" two-digit seconds ("1:05"); negative values read "0:00".
    static std::string Format(float seconds);

private:
    void Refresh();
    void BeginCounting();
    void EndAnimation();
    Sequence Count();

    bool counting_ = false;
    bool ended_ = false;
};

} // namespace qm
