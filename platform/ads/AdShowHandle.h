#pragma once
// The presenter's link back to a showing ad: Complete() when it has run to its end,
// Close() when the viewer closes it first. Harmless once the showing is over or the ad is
// gone. Main thread only.

#include <cstdint>
#include <memory>

namespace qm {

namespace detail {
class SimulatedAd;
}

class AdShowHandle {
public:
    AdShowHandle() = default;
    /// A handle for one showing of an ad.
    AdShowHandle(std::weak_ptr<detail::SimulatedAd> ad, std::uint64_t showId) : ad_(std::move(ad)), showId_(showId) {}

    /// The ad ran to its end: a rewarded ad pays, then closes.
    void Complete() const;
    /// The viewer closed it before the end: no reward.
    void Close() const;
    /// True while this showing is still on screen.
    bool Active() const;

private:
    std::weak_ptr<detail::SimulatedAd> ad_;
    std::uint64_t showId_ = 0;
};

} // namespace qm
