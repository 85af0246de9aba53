#pragma once
// The remote configuration service's record of its last fetch.

#include <chrono>

namespace qm {

/// How the last fetch ended.
enum class LastFetchStatus {
    NoFetchYet, ///< nothing fetched this run
    Success,    ///< values arrived (activate them to use them)
    Failure,    ///< see FetchFailureReason
    Pending,    ///< a fetch is still under way
};

/// Why the last fetch failed.
enum class FetchFailureReason {
    Invalid,   ///< no failure recorded
    Throttled, ///< too many fetches; retry after throttledEndTime
    Error,     ///< any other reason (no network, server error, cancelled)
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;         ///< outcome of the last fetch
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid; ///< set when it failed
    std::chrono::system_clock::time_point fetchTime{};                     ///< when values last arrived
    std::chrono::system_clock::time_point throttledEndTime{};              ///< when throttling ends
};

/// Names as logged.
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

} // namespace qm
