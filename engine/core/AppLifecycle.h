#pragma once
// Whether the application is in front of the player. The frame loop reports what the window
// tells it (focus lost or gained, minimised or restored; on a phone, going to the background
// and back) and the game listens: play pauses when the player leaves, and the return is the
// moment to greet them again. The application counts as in the foreground while its window
// has the focus and is not minimised; it starts there.

#include "Event.h"
#include "System.h"

namespace qm {

class AppLifecycle : public System {
public:
    AppLifecycle();
    ~AppLifecycle() override;

    /// The application's lifecycle (the one created last), or nullptr when there is none.
    static AppLifecycle* Current();

    /// Raised once each time the application leaves the foreground.
    Event<> paused;
    /// Raised once each time it comes back to the foreground after having left it.
    Event<> foreground;

    /// The window gained (true) or lost (false) the focus.
    void SetFocused(bool focused);
    /// The window was minimised (true) or restored (false).
    void SetMinimized(bool minimized);
    /// True while the window has the focus and is not minimised.
    bool InForeground() const { return focused_ && !minimized_; }

private:
    void Changed(bool wasInForeground);

    bool focused_ = true;
    bool minimized_ = false;
    AppLifecycle* previous_ = nullptr;
};

} // namespace qm
