#pragma once
// How the open-address stand-in behaves.

#include <string>

namespace qm {

struct UrlOpenerSettings {
    /// Hand accepted addresses to the desktop's browser launcher. Off by default so that
    /// tests and headless runs only record; the windowed game turns it on.
    bool launchExternal = false;
    std::string launcher = "xdg-open"; ///< program name (searched in PATH) or path; run without a shell
};

} // namespace qm
