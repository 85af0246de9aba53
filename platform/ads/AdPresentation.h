#pragma once
// What a presenter is asked to put on screen for one showing of a full-screen ad.

#include <cstdint>
#include <string>

#include <platform/ads/AdFormat.h>

namespace qm {

struct AdPresentation {
    std::uint64_t showId = 0;      ///< identifies this showing
    AdFormat format = AdFormat::Interstitial; ///< its format
    std::string unitId;            ///< its ad unit
    std::string network;           ///< the network that filled it (for the label)
    double durationSeconds = 5;    ///< how long it runs before it may be completed
    bool rewarded = false;         ///< true when watching it to the end pays a reward
};

} // namespace qm
