#pragma once
// A simulated advertising SDK. Initialisation and loads take real time on the network's
// own thread and fill or fail as the settings say; full-screen ads stay on screen for
// their duration (timed by the network, or by a presenter that draws them) and pay as a
// real network would: impressions and revenue when opened, the reward only when a
// rewarded ad ran to its end. Every callback is delivered on the main thread.

#include <memory>
#include <thread>

#include <platform/ads/AdNetwork.h>
#include <platform/ads/AdNetworkSettings.h>

namespace qm {

namespace detail {
struct NetworkCore;
}

class SimulatedAdNetwork : public AdNetwork {
public:
    /// A network behaving as settings say.
    explicit SimulatedAdNetwork(AdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;

    const std::string& Name() const override;
    void SetSdkKey(const std::string& key) override;
    const std::string& SdkKey() const override;
    void Initialize(std::function<void()> done) override;
    bool IsInitialized() const override;
    std::shared_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId, AdCallbacks callbacks) override;
    void SetPresenter(AdPresenter* presenter) override;
    AdPresenter* Presenter() const override;
    bool IsShowingFullScreen() const override;

    /// The settings; each request reads them when it is made (main thread).
    AdNetworkSettings& Settings();
    /// The id of the network's own thread (tests check answers arrive elsewhere).
    std::thread::id WorkerThreadId() const;

private:
    std::shared_ptr<detail::NetworkCore> core_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace qm
