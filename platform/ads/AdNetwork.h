#pragma once
// An advertising SDK: initialised once, it makes advertisements of its formats. The game
// has two: a mediation platform and a direct network.

#include <functional>
#include <memory>
#include <string>

#include <platform/ads/Ad.h>
#include <platform/ads/AdCallbacks.h>
#include <platform/ads/AdPresenter.h>

namespace qm {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// The platform's name, reported as "ad_platform".
    virtual const std::string& Name() const = 0;
    /// The key (or application id) the SDK starts with; set before Initialize.
    virtual void SetSdkKey(const std::string& key) = 0;
    /// The key set last.
    virtual const std::string& SdkKey() const = 0;
    /// Starts the SDK; done runs on the main thread when it is ready. Later calls after it
    /// is ready answer at once (still through the main-thread queue).
    virtual void Initialize(std::function<void()> done) = 0;
    /// True once initialised.
    virtual bool IsInitialized() const = 0;
    /// Makes an advertisement; it reports through callbacks until destroyed.
    virtual std::shared_ptr<Ad> CreateAd(AdFormat format, const std::string& unitId, AdCallbacks callbacks) = 0;
    /// Sets who draws full-screen ads (not owned; null: the network times them itself).
    virtual void SetPresenter(AdPresenter* presenter) = 0;
    /// Who draws full-screen ads now (null: nobody).
    virtual AdPresenter* Presenter() const = 0;
    /// True while one of its full-screen ads is on screen.
    virtual bool IsShowingFullScreen() const = 0;
};

} // namespace qm
