#pragma once
// What a rewarded advertisement pays when watched to the end.

#include <string>

namespace qm {

struct AdReward {
    std::string type = "Reward"; ///< reward label set up for the ad unit
    double amount = 1;           ///< reward amount set up for the ad unit
};

} // namespace qm
