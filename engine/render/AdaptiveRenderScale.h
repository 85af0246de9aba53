#pragma once
// The adaptive render scale, the common answer to a GPU too weak for the screen: when frames
// run long the 3D view is drawn at a lower resolution, down to half, and it climbs back when
// there is room. The interface is drawn at the window's own resolution whatever the scale.
//
// Steps of 0.1 keep the picture from pumping. A step waits until the previous one has shown in
// the frame times. Room is seen two ways: frames well inside the budget, or (behind a vsync,
// where a frame never looks shorter than the budget) a long run of frames on budget, after
// which one step up is tried; a try that runs long again is tried again after twice the wait.

namespace qm {

class AdaptiveRenderScale {
public:
    /// The lowest scale, a fraction of the window's resolution.
    static constexpr float kMinScale = 0.5f;
    /// The size of one step.
    static constexpr float kStep = 0.1f;

    /// The frame time aimed at, seconds (default 1/60).
    float targetFrameTime() const { return target_; }
    void SetTargetFrameTime(float seconds);
    /// Feeds the duration of the frame just finished (seconds); returns the scale to draw the
    /// next frame at, kMinScale..1. Frames longer than a quarter second (a load) are ignored.
    float Update(float frameSeconds);
    /// The current scale, kMinScale..1.
    float scale() const { return scale_; }
    /// Back to full resolution and no history.
    void Reset();

private:
    float target_ = 1.f / 60.f;
    float scale_ = 1.f;
    float average_ = 0.f;        // smoothed frame time, seconds (0: no frame yet)
    int sinceChange_ = 0;        // frames since the last step
    int roomy_ = 0;              // frames in a row well inside the budget
    int onBudget_ = 0;           // frames in a row inside the budget
    int probeWait_ = 300;        // frames on budget before a step up is tried
    bool probing_ = false;       // the last step up was such a try
};

} // namespace qm
