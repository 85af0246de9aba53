#pragma once
// How a simulated ad network behaves. Change them at any time; each request reads them
// when it is made.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

/// How loads end.
enum class AdLoadMode {
    ByFillRate,   ///< filled with probability fillRate, else NoFill
    AlwaysFill,   ///< every load fills
    NoFill,       ///< every load fails with NoFill
    NetworkError, ///< every load fails with NetworkError
    NeverAnswer,  ///< loads never finish
};

struct AdNetworkSettings {
    std::string platformName = "SimulatedAds";      ///< reported as "ad_platform"
    std::vector<std::string> sources = {"SimulatedNetwork"}; ///< networks that fill, in turn ("ad_source")
    double initLatencySeconds = 0.05;  ///< SDK start-up time, seconds
    double loadLatencySeconds = 0.2;   ///< time a load takes, seconds
    AdLoadMode loadMode = AdLoadMode::ByFillRate; ///< how loads end
    double fillRate = 1.0;             ///< 0..1, for ByFillRate
    bool failToShow = false;           ///< full-screen ads fail to show (and are used up)
    double interstitialSeconds = 5;    ///< an interstitial's time on screen, seconds
    double rewardedSeconds = 15;       ///< a rewarded video's length, seconds
    double appOpenSeconds = 5;         ///< an app-open ad's time on screen, seconds
    std::string rewardType = "Reward"; ///< the reward paid by rewarded ads
    double rewardAmount = 1;           ///< its amount
    double revenuePerImpression = 0.001; ///< revenue of one impression, in currency units
    std::string currency = "USD";      ///< currency of the revenue
    std::uint64_t seed = 1;            ///< seed of the fill decisions, so runs replay
};

} // namespace qm
