/*
 * Names the reachability states for the log and tells listeners when the state really changes.
 */
#include "Reachability.h"

#include <engine/core/Log.h>

namespace qm {

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

void Reachability::SetInternetReachability(NetworkReachability r) {
    // The exchange stores the new value and yields the old one in one step, so repeating a state
    // neither logs nor raises.
    if (state_.exchange(r) == r) return;
    Log::Info(std::string("device: network ") + NetworkReachabilityName(r));
    changed_.Raise(r);
}

} // namespace qm
