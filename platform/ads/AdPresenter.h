#pragma once
// Draws full-screen ads for real. The UI layer implements it and sets it on the network;
// without one, the network times each ad itself and completes it at its end.

#include <platform/ads/AdPresentation.h>
#include <platform/ads/AdShowHandle.h>

namespace qm {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Puts the ad on screen (main thread); call handle.Complete() or handle.Close() later.
    virtual void Present(const AdPresentation& ad, AdShowHandle handle) = 0;
    /// Takes the ad down because it was closed or destroyed from the game's side.
    virtual void Withdraw(const AdPresentation& ad) = 0;
};

} // namespace qm
