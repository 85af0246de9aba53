#pragma once
// The ad overlay's canvas (content/ui/ads/overlay.xml) over every scene: built once into the
// kept scene, bound to AdOverlay, and made both ad networks' presenter. Headless runs leave
// it out, and the networks then time their full-screen adverts themselves.

#include <string>

namespace qm {

class AdOverlay;

class AdOverlayScreen {
public:
    /// Builds the overlay (or returns the one built before); nullptr, with the fault appended
    /// to error (logged when error is null), when the layout cannot be used.
    static AdOverlay* Create(std::string* error = nullptr);
};

} // namespace qm
