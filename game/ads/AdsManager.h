#pragma once
// The mediation platform's front, tried first for every interstitial and rewarded video: it
// starts the SDK with the settings' key, keeps one interstitial and one rewarded video
// loaded (a failed load is tried again 2, 4, 8 ... s later, never more than 64 s apart),
// counts what was dismissed and paid, and reports each advert's revenue. What it has not
// got ready goes to the direct network (AdService, RewardedAdsController).
//
// One instance lives for the whole run; a later duplicate destroys its own object. It is
// the controller's rewarded-video service.

#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <game/data/ControllerServices.h>
#include <platform/ads/Ad.h>
#include <platform/ads/AdError.h>
#include <platform/ads/AdImpression.h>

namespace qm {

class AdNetwork;

class AdsManager : public Component, public RewardedVideoService {
public:
    /// The longest wait between two loads after failures, seconds.
    static constexpr int kMaxRetryDelaySeconds = 64;

    // From the platform's settings, when it is created.
    std::string sdkKey;                ///< the mediation platform's key
    std::string interstitialUnitId;    ///< mediated interstitial
    std::string rewardedUnitId;        ///< mediated rewarded video
    std::string bannerUnitId;          ///< mediated banner (never set up)
    std::string mediumRectangleUnitId; ///< mediated medium rectangle (never set up)

    int retryAttempt = 0;         ///< interstitial loads failed in a row
    int rewardedRetryAttempt = 0; ///< rewarded loads failed in a row
    bool isRewardedLoaded = false; ///< the mediated rewarded video is loaded

    /// The lasting instance, or nullptr.
    static AdsManager* Instance();
    /// Seconds before the next load after `attempt` failures in a row: 2^attempt, at most 64.
    static int RetryDelay(int attempt);

    /// Shows an interstitial: the mediated one when ready, else the direct network's.
    /// Nothing with adverts off.
    void ShowInterstitial();
    /// Shows a rewarded video: the mediated one when ready, else the direct network's, else
    /// a toast. With adverts off, only the toast "Reward is not Loaded yet".
    void ShowRewardedAd() override;
    /// Mediated banners are never set up; these only say so.
    void ShowBanner();
    void HideBanner();
    /// True when the mediated interstitial is loaded.
    bool IsInterstitialReady() const;
    /// True when the mediated rewarded video is loaded.
    bool IsRewardedAdReady() const;
    /// The wait, seconds, before the pending interstitial / rewarded reload after a failure
    /// (0: none pending).
    int PendingInterstitialRetry() const { return interstitialRetryDelay_; }
    int PendingRewardedRetry() const { return rewardedRetryDelay_; }

    /// Registers the instance (or destroys a duplicate), reads the key and unit ids and
    /// starts the SDK.
    void Awake() override;
    /// Destroys its adverts and forgets the instance when it is this one.
    void OnDestroy() override;

private:
    static AdNetwork* Network();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnInterstitialLoadFailed(const AdError& e);
    void OnRewardedLoadFailed(const AdError& e);
    Sequence RetryLater(bool rewarded, int seconds);
    static void OnAdRevenuePaid(const char* kind, const std::string& placement, const AdImpression& imp);

    std::shared_ptr<Ad> interstitial_, rewarded_;
    SequenceHandle interstitialRetry_, rewardedRetry_;
    int interstitialRetryDelay_ = 0, rewardedRetryDelay_ = 0;
};

} // namespace qm
