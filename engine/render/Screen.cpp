#include "Screen.h"

#include <algorithm>

namespace qm {
namespace {
int g_width = 1280, g_height = 720;
bool g_full = false;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}
bool Screen::fullScreen() { return g_full; }
void Screen::SetFullScreenFlag(bool on) { g_full = on; }

} // namespace qm
