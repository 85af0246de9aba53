#pragma once
// One advertisement seen by the player, with what it earned.

#include <string>

#include <platform/ads/AdFormat.h>

namespace qm {

struct AdImpression {
    std::string platform;     ///< the SDK's platform name ("ad_platform")
    std::string network;      ///< the network that filled it ("ad_source")
    std::string unitId;       ///< the ad unit ("ad_unit_name")
    AdFormat format = AdFormat::Interstitial; ///< its format ("ad_format")
    double revenue = 0;       ///< earnings of this impression, in currency units
    std::string currency = "USD"; ///< ISO currency code
};

} // namespace qm
