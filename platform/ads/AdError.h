#pragma once
// Why an advertisement failed to load or to show.

#include <string>

namespace qm {

enum class AdErrorCode : int {
    Internal = 0,       ///< the SDK broke
    InvalidRequest = 1, ///< bad unit id, or the ad was destroyed
    NetworkError = 2,   ///< no connection to the ad server
    NoFill = 3,         ///< the server had no advertisement
    NotInitialized = 4, ///< the SDK was not initialised
    NotReady = 5,       ///< shown before it loaded
    AlreadyShowing = 6, ///< another full-screen ad is on screen
    ShowFailed = 7,     ///< the ad could not be presented
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal; ///< what went wrong
    std::string message;                      ///< short text for the log

    /// The code as a number, as logged ("... with error code: 3").
    int Code() const { return static_cast<int>(code); }
};

} // namespace qm
