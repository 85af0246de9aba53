#pragma once
// One advertisement of an ad network: load it, show it, close or hide it, destroy it.
// Call on the main thread only; answers arrive through its AdCallbacks.

#include <chrono>
#include <string>

#include <platform/ads/AdFormat.h>
#include <platform/ads/AdSize.h>
#include <platform/ads/AdState.h>

namespace qm {

class Ad {
public:
    virtual ~Ad() = default;
    /// Its format.
    virtual AdFormat Format() const = 0;
    /// Its ad unit.
    virtual const std::string& UnitId() const = 0;
    /// Where it is in its life.
    virtual AdState State() const = 0;
    /// True when it can be shown now (State() is Loaded).
    virtual bool IsLoaded() const = 0;
    /// Starts loading; ignored while loading or showing. Answers onLoaded or onFailedToLoad.
    virtual void Load() = 0;
    /// Full screen: presents it (onOpened, onImpression, onPaid; later onRewardEarned and
    /// onClosed), or answers onFailedToShow. Banners: makes it visible (now if loaded,
    /// else once it loads).
    virtual void Show() = 0;
    /// Banners: hides it, keeping it loaded. Ignored by full-screen ads.
    virtual void Hide() = 0;
    /// Full screen: the viewer closes it now; a rewarded ad closed before its end pays nothing.
    virtual void Close() = 0;
    /// Frees it; nothing is reported after this.
    virtual void Destroy() = 0;
    /// Banners: true while it should be on screen.
    virtual bool IsVisible() const = 0;
    /// Banners: the SDK position code (Top 0, Bottom 1, TopLeft 2, TopRight 3, BottomLeft 4, BottomRight 5, Center 6).
    virtual void SetPosition(int positionCode) = 0;
    /// Banners: the position code.
    virtual int Position() const = 0;
    /// Banners: sets its size.
    virtual void SetSize(AdSize size) = 0;
    /// Banners: its size.
    virtual AdSize Size() const = 0;
    /// Calendar time the last load finished (epoch when never loaded).
    virtual std::chrono::system_clock::time_point LoadTime() const = 0;
    /// The network that filled the last load, or empty.
    virtual const std::string& Network() const = 0;
};

} // namespace qm
