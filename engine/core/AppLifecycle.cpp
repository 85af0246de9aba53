#include "AppLifecycle.h"

namespace qm {
namespace {
AppLifecycle* g_current = nullptr;
}

AppLifecycle::AppLifecycle() : previous_(g_current) { g_current = this; }

AppLifecycle::~AppLifecycle() {
    if (g_current == this) g_current = previous_;
}

AppLifecycle* AppLifecycle::Current() { return g_current; }

void AppLifecycle::SetFocused(bool focused) {
    const bool was = InForeground();
    focused_ = focused;
    Changed(was);
}

void AppLifecycle::SetMinimized(bool minimized) {
    const bool was = InForeground();
    minimized_ = minimized;
    Changed(was);
}

void AppLifecycle::Changed(bool wasInForeground) {
    // A window that loses the focus and is then minimised has left once, not twice.
    if (wasInForeground == InForeground()) return;
    if (InForeground()) foreground.Raise();
    else paused.Raise();
}

} // namespace qm
