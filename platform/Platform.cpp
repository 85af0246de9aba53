/*
 * Platforms nest: each remembers the one it displaced and, if still current when destroyed, puts
 * it back.
 */
#include "Platform.h"

namespace qm {

namespace {
Platform* g_current = nullptr;
}

Platform::Platform() : previous_(g_current) { g_current = this; }

Platform::~Platform() {
    if (g_current == this) g_current = previous_;
}

Platform& Platform::Current() { return *g_current; }
bool Platform::Exists() { return g_current != nullptr; }

} // namespace qm
