#pragma once
// The request to quit the application. The game asks; the app's frame loop checks
// IsQuitRequested() after each frame and ends cleanly.

#include <engine/core/Event.h>

namespace qm {

class QuitRequest {
public:
    /// Asks the application to end with the exit code (main thread). Later calls keep the first code.
    void Quit(int exitCode = 0);
    /// True once Quit() was called.
    bool IsQuitRequested() const { return requested_; }
    /// The exit code asked for.
    int ExitCode() const { return exitCode_; }
    /// Raised once, on the first Quit().
    Event<int>& Requested() { return requested_event_; }
    /// Forgets a request (tests).
    void Reset() { requested_ = false; exitCode_ = 0; }

private:
    bool requested_ = false;
    int exitCode_ = 0;
    Event<int> requested_event_;
};

} // namespace qm
