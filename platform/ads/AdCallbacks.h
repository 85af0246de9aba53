#pragma once
// Notifications of one advertisement. Every one runs on the main thread, never inside the
// call that caused it. Any may be left empty.

#include <functional>

#include <platform/ads/AdError.h>
#include <platform/ads/AdImpression.h>
#include <platform/ads/AdReward.h>

namespace qm {

struct AdCallbacks {
    std::function<void()> onLoaded;                          ///< ready to show
    std::function<void(const AdError&)> onFailedToLoad;      ///< loading failed; load again to retry
    std::function<void()> onOpened;                          ///< on screen (full screen, or a banner became visible)
    std::function<void(const AdError&)> onFailedToShow;      ///< could not be shown; a full-screen ad is used up
    std::function<void(const AdImpression&)> onImpression;   ///< counted as seen
    std::function<void(const AdImpression&)> onPaid;         ///< revenue paid for the impression
    std::function<void(const AdReward&)> onRewardEarned;     ///< rewarded ad watched to the end (before onClosed)
    std::function<void()> onClosed;                          ///< full-screen ad closed; it is used up
};

} // namespace qm
