#pragma once
// How the stand-in remote configuration service answers a fetch.

#include <string>

namespace qm {

/// The outcome a fetch is made to have.
enum class FetchMode {
    Serve,    ///< read the values file: success, or an error when there is no file or network
    Fail,     ///< the request faults; last status Failure, reason Error
    Throttle, ///< the request faults; last status Failure, reason Throttled
    Cancel,   ///< the request is cancelled; last status Failure, reason Error
    Pending,  ///< the request completes while a later fetch is still under way: status Pending
    Hang,     ///< the request never answers; status stays Pending
};

struct RemoteConfigSettings {
    /// JSON file with one object of key/value pairs standing for the server. Empty (the
    /// default) means there is no server to reach: fetches fail as they would offline and
    /// the game keeps its defaults.
    std::string valuesFile;
    FetchMode mode = FetchMode::Serve; ///< outcome of the next fetches
    double latencySeconds = 0.05;      ///< time each request takes, seconds
    double throttleSeconds = 3600;     ///< length of a throttle, seconds
};

} // namespace qm
