#pragma once
// The one door through which the outside drives the game: the window's keys, mouse and
// fingers, a controller's buttons and sticks, a test's script. Each input goes on to the
// virtual buttons and axes or to the interface's pointers at once, and can be recorded per
// frame on an InputTape. A tape played back drives the frames instead, and the outside's
// inputs are then set aside.

#include <optional>
#include <string_view>

#include <engine/core/System.h>
#include <engine/input/InputTape.h>

namespace qm {

class InputFeed : public System {
public:
    InputFeed();
    ~InputFeed() override;

    /// The engine's feed (the one created last), or nullptr.
    static InputFeed* Current();

    /// Outside inputs: a virtual button pressed or released, an axis moved.
    void Press(std::string_view button);
    void Release(std::string_view button);
    void SetAxis(std::string_view axis, float value);
    /// Pointer inputs, pixels from the bottom left; the mouse is pointer -1.
    void PointerDown(int pointer, glm::vec2 position);
    void PointerMove(int pointer, glm::vec2 position);
    void PointerUp(int pointer, glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 steps);

    /// Starts a new recording: the next frame is its first.
    void StartRecording();
    /// True while recording.
    bool recording() const { return recording_; }
    /// Ends the recording and hands it over (info left empty).
    InputTape StopRecording();

    /// Plays tape from the next frame on; outside inputs are set aside until it ends.
    void StartPlayback(InputTape tape);
    /// True while frames of a tape remain.
    bool playing() const { return playing_ && cursor_ < tape_.frames.size(); }
    /// True once a tape started has been played to its end.
    bool playbackDone() const { return playing_ && cursor_ >= tape_.frames.size(); }
    /// The tape being played (empty when none).
    const InputTape& tape() const { return tape_; }
    /// Frames of the tape played so far.
    std::size_t framesPlayed() const { return cursor_; }
    /// The step to hand the next frame: the tape's while it plays, else fallback (seconds).
    double NextStep(double fallback) const;
    /// Stops a playback; outside inputs count again.
    void StopPlayback();
    /// Sets outside inputs aside (true) or lets them through; a run that will play a tape
    /// holds them from its start so nothing reaches the game before the tape does.
    void HoldOutsideInput(bool hold) { held_ = hold; }

    /// Records the inputs that arrived since the last frame, or plays the tape's next frame.
    void BeginFrame() override;
    int Order() const override { return -200; } // before input latches its edges
    
private:
    bool Outside() const { return !held_ && !playing(); }
    void Take(InputEvent e);
    static void Apply(const InputEvent& e);

    bool recording_ = false;
    InputTape recorded_;
    InputFrame pending_;
    bool playing_ = false;
    bool held_ = false;
    InputTape tape_;
    std::size_t cursor_ = 0;
    InputFeed* previous_ = nullptr;
};

} // namespace qm
