#pragma once
// How the stand-in review service answers.

#include <platform/review/ReviewService.h>

namespace qm {

struct ReviewSettings {
    double latencySeconds = 0.05;                        ///< time each step takes, seconds
    ReviewErrorCode requestError = ReviewErrorCode::NoError; ///< result of preparing
    ReviewErrorCode launchError = ReviewErrorCode::NoError;  ///< result of launching
};

} // namespace qm
