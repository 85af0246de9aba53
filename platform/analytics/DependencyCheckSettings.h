#pragma once
// How the stand-in dependency check answers.

#include <platform/analytics/DependencyStatus.h>

namespace qm {

struct DependencyCheckSettings {
    DependencyStatus result = DependencyStatus::Available; ///< what the check reports
    double latencySeconds = 0.05;                          ///< time the check takes, seconds
};

} // namespace qm
