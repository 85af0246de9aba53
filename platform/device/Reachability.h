#pragma once
// The device's network reachability. On the desktop it is whatever was set (Wi-Fi by
// default); tests and a debug key switch it to drive the game's offline paths.

#include <atomic>

#include <engine/core/Event.h>
#include <platform/device/NetworkReachability.h>

namespace qm {

class Reachability {
public:
    /// Starts with the given state.
    explicit Reachability(NetworkReachability initial = NetworkReachability::ReachableViaLocalAreaNetwork)
        : state_(initial) {}

    /// The current state; safe from any thread.
    NetworkReachability InternetReachability() const { return state_.load(); }
    /// True unless NotReachable.
    bool IsReachable() const { return InternetReachability() != NetworkReachability::NotReachable; }
    /// Changes the state (main thread); Changed is raised when it differs.
    void SetInternetReachability(NetworkReachability r);
    /// Subscribe to hear about changes (main thread).
    Event<NetworkReachability>& Changed() { return changed_; }

private:
    std::atomic<NetworkReachability> state_;
    Event<NetworkReachability> changed_;
};

} // namespace qm
