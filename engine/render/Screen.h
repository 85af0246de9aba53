#pragma once
// The size of the drawable area, in pixels, as the window (or the headless renderer) reports it.

namespace qm {

class Screen {
public:
    /// Drawable width and height, pixels (1280 x 720 until a window or renderer sets them).
    static int width();
    static int height();
    /// Set by the window on resize and by the headless renderer.
    static void SetSize(int width, int height);
    /// True when the window covers the whole display.
    static bool fullScreen();
    static void SetFullScreenFlag(bool on);
    /// The display stays on while the game runs (a game with no touches for a while must not
    /// dim). The window applies it as it polls its events.
    static bool keepAwake();
    static void SetKeepAwake(bool on);
};

} // namespace qm
