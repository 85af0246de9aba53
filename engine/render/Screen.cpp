/*
 * Keeps the drawable size and two display flags as process-wide values; the setters only store
 * them.
 */
#include "Screen.h"

#include <algorithm>

namespace qm {
namespace {
int g_width = 1280, g_height = 720;
bool g_full = false;
bool g_awake = false;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    // A minimised window may report 0; at least 1 keeps width / height defined.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
bool Screen::fullScreen() { return g_full; }
void Screen::SetFullScreenFlag(bool on) { g_full = on; }
bool Screen::keepAwake() { return g_awake; }
void Screen::SetKeepAwake(bool on) { g_awake = on; }

} // namespace qm
