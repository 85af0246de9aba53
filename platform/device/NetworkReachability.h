#pragma once
// What kind of internet connection the device reports.

namespace qm {

enum class NetworkReachability {
    NotReachable,                   ///< no connection
    ReachableViaCarrierDataNetwork, ///< mobile data
    ReachableViaLocalAreaNetwork,   ///< Wi-Fi or cable
};

/// The value's name as logged.
const char* NetworkReachabilityName(NetworkReachability r);

} // namespace qm
