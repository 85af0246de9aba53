#pragma once
// Opens an external address. Every request is recorded and logged. Only http and https
// addresses without spaces or control characters are accepted; on the desktop an accepted
// address may be handed to the browser launcher as one argument (never through a shell)
// when that is switched on and the launcher exists. Everything else is refused.

#include <string>
#include <vector>

#include <platform/device/UrlOpenerSettings.h>

namespace qm {

/// What became of a request to open an address.
enum class UrlOpenStatus {
    Launched, ///< handed to the browser launcher
    Recorded, ///< accepted and recorded; no launcher was run (switched off or not present)
    Refused,  ///< not an http(s) address, or unsafe characters; nothing was run
    Failed,   ///< accepted, but starting the launcher failed
};

struct UrlRequest {
    std::string url;      ///< the address as asked for
    UrlOpenStatus status; ///< what became of it
};

class UrlOpener {
public:
    /// An opener with the given settings.
    explicit UrlOpener(UrlOpenerSettings settings = {}) : settings_(std::move(settings)) {}

    /// Opens url (main thread); see UrlOpenStatus.
    UrlOpenStatus OpenURL(const std::string& url);
    /// Every request so far, oldest first.
    const std::vector<UrlRequest>& Requests() const { return requests_; }
    /// The settings; changes apply to the next request.
    UrlOpenerSettings& Settings() { return settings_; }

    /// True for an http:// or https:// address with a host and no spaces or control characters.
    static bool IsSafeWebAddress(const std::string& url);

private:
    UrlOpenStatus Launch(const std::string& url);

    UrlOpenerSettings settings_;
    std::vector<UrlRequest> requests_;
};

/// The status's name as logged.
const char* UrlOpenStatusName(UrlOpenStatus status);

} // namespace qm
