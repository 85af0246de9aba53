#pragma once
// One advertisement of a simulated network. Loads and full-screen timings run on the
// network's worker thread; every state change and callback happens on the main thread.

#include <memory>

#include <platform/ads/Ad.h>
#include <platform/ads/AdCallbacks.h>
#include <platform/ads/AdPresentation.h>
#include <platform/ads/detail/NetworkCore.h>

namespace qm::detail {

class SimulatedAd : public Ad, public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unitId, AdCallbacks callbacks);
    ~SimulatedAd() override;

    AdFormat Format() const override { return format_; }
    const std::string& UnitId() const override { return unitId_; }
    AdState State() const override { return state_; }
    bool IsLoaded() const override { return state_ == AdState::Loaded; }
    void Load() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void Destroy() override;
    bool IsVisible() const override { return visible_ && state_ != AdState::Destroyed; }
    void SetPosition(int positionCode) override { position_ = positionCode; }
    int Position() const override { return position_; }
    void SetSize(AdSize size) override { size_ = size; }
    AdSize Size() const override { return size_; }
    std::chrono::system_clock::time_point LoadTime() const override { return loadTime_; }
    const std::string& Network() const override { return network_; }

    /// Ends a showing (main thread): watched true pays a rewarded ad.
    void EndShowing(std::uint64_t showId, bool watched);
    /// True while that showing is on screen.
    bool IsShowing(std::uint64_t showId) const { return state_ == AdState::Showing && showId == showId_; }

private:
    enum class LoadResult { Fill, NoFill, NetworkError, NotInitialized, Never };
    void FinishLoad(std::uint64_t gen, LoadResult result);
    void BannerAppears();
    AdImpression MakeImpression() const;
    void Emit(std::function<void(SimulatedAd&)> fn);

    std::shared_ptr<NetworkCore> core_;
    AdFormat format_;
    std::string unitId_;
    AdCallbacks callbacks_;
    AdState state_ = AdState::Idle;
    std::uint64_t loadGen_ = 0;
    std::uint64_t showId_ = 0;
    AdPresentation presentation_;
    bool visible_;
    bool bannerSeen_ = false; // impression counted for the current load
    int position_ = 1;
    AdSize size_;
    std::chrono::system_clock::time_point loadTime_{};
    std::string network_;
};

} // namespace qm::detail
