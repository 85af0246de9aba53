/*
 * Counts and logs each successful open; when unavailable it logs a warning and leaves the count
 * alone.
 */
#include "WifiSettingsScreen.h"

#include <engine/core/Log.h>

namespace qm {

bool WifiSettingsScreen::Open() {
    if (!available_) {
        Log::Warning(std::string("device: cannot open ") + kAction);
        return false;
    }
    ++opened_;
    Log::Info(std::string("device: open ") + kAction);
    return true;
}

} // namespace qm
