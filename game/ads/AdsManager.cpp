/*
 * Runs a load, show and reload cycle for one mediated interstitial and one mediated rewarded
 * video. Awake starts the SDK, and its completion callback creates both adverts with the callbacks
 * that drive everything after: closing or failing to show loads the next one at once, while a
 * failed load starts a timed wait that ends in another load. The show methods use a mediated
 * advert only if it is ready at that moment and otherwise hand over to the direct network. The
 * callbacks reach the instance through a Ref tested on each use, since they can arrive after it is
 * gone.
 */
#include "AdsManager.h"

#include <algorithm>
#include <utility>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <game/data/Controller.h>
#include <game/data/GlobalConstant.h>
#include <platform/AppSettings.h>
#include <platform/Platform.h>
#include <platform/ads/AdNetwork.h>
#include <platform/device/ToastQueue.h>

#include "AdService.h"
#include "RewardedAdsController.h"

namespace qm {

namespace {

Ref<AdsManager>& InstanceRef() {
    static Ref<AdsManager> instance;
    return instance;
}

// 2^6 = 64 s is the longest wait; the count stops there so it can never overflow.
constexpr int kMaxRetryExponent = 6;

} // namespace

AdsManager* AdsManager::Instance() { return InstanceRef().get(); }

// The exponent is clamped at both ends before the shift, so attempt 1 gives 2 s, 3 gives 8 s, 6 or
// more gives 64 s, and 0 or less gives 1 s.
int AdsManager::RetryDelay(int attempt) {
    const int exponent = std::clamp(attempt, 0, kMaxRetryExponent);
    return std::min(1 << exponent, kMaxRetryDelaySeconds);
}

AdNetwork* AdsManager::Network() { return Platform::Exists() ? &Platform::Current().mediation() : nullptr; }

void AdsManager::Awake() {
    // The duplicate returns before it touches the network, so the SDK is not started twice. Its
    // own OnDestroy leaves the registered instance alone, because the pointers differ.
    if (AdsManager* existing = Instance(); existing && existing != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = Ref<AdsManager>(this);
    GameObject::DontDestroyOnLoad(&gameObject());

    AdNetwork* net = Network();
    // Without a platform the instance stays registered but has no adverts, so both ready checks
    // answer false and show requests go to the direct network.
    if (!net) return;
    const AppSettings& settings = Platform::Current().settings();
    sdkKey = settings.mediationSdkKey;
    interstitialUnitId = settings.UnitId("mediatedInterstitial");
    rewardedUnitId = settings.UnitId("mediatedRewarded");
    bannerUnitId = settings.UnitId("mediatedBanner");
    mediumRectangleUnitId = settings.UnitId("mediatedRect");
    if (sdkKey.empty()) Log::Warning("AdsManager: no mediation SDK key in the settings");

    net->SetSdkKey(sdkKey);
    Ref<AdsManager> self(this);
    // The adverts are created only once the SDK reports that it has started; until then
    // interstitial_ and rewarded_ are null, which the load, ready and destroy code allows for.
    net->Initialize([self] {
        if (AdsManager* m = self.get()) m->OnSdkInitialized();
    });
}

void AdsManager::OnDestroy() {
    for (std::shared_ptr<Ad>* ad : {&interstitial_, &rewarded_}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    if (Instance() == this) InstanceRef().reset();
}

void AdsManager::OnSdkInitialized() {
    Log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// Interstitial -----------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    AdNetwork* net = Network();
    if (!net) return;
    Ref<AdsManager> self(this);
    AdCallbacks cb;
    cb.onLoaded = [self] {
        Log::Info("Interstitial loaded");
        // A success ends the run of failures, so the next failed load waits 2 s again.
        if (AdsManager* m = self.get()) m->retryAttempt = 0;
    };
    cb.onFailedToLoad = [self](const AdError& e) {
        if (AdsManager* m = self.get()) m->OnInterstitialLoadFailed(e);
    };
    cb.onFailedToShow = [self](const AdError& e) {
        Log::Info("Interstitial failed to display with error code: " + std::to_string(e.Code()));
        // Reloads without a wait: the growing delay applies to failed loads only, and retryAttempt
        // is left as it is.
        if (AdsManager* m = self.get()) m->LoadInterstitial();
    };
    cb.onClosed = [self] {
        Log::Info("Interstitial dismissed");
        // Counted on dismissal, so an interstitial that failed to display is not included.
        if (Controller* c = Controller::Instance()) c->SetInterstitialAdsCount(c->InterstitialAdsCount() + 1);
        if (AdsManager* m = self.get()) m->LoadInterstitial();
    };
    cb.onOpened = [] { Log::Info("Interstitial displayed"); };
    cb.onPaid = [](const AdImpression& imp) {
        // The placement is read when the revenue report arrives, not when the advert was
        // requested; with no controller it is empty.
        const Controller* c = Controller::Instance();
        OnAdRevenuePaid("Interstitial_", c ? c->InterstitialAdPlacement() : std::string(), imp);
    };
    interstitial_ = net->CreateAd(AdFormat::Interstitial, interstitialUnitId, std::move(cb));
    // Adverts removed: nothing will ask for an interstitial, so none is fetched ahead.
    const Controller* c = Controller::Instance();
    // The advert object exists even when adverts are removed, just unloaded. With no controller to
    // ask, it is loaded.
    if (!(c && c->IsRemoveAds())) LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    // Cleared first, so that PendingInterstitialRetry answers 0 once the load is under way.
    interstitialRetryDelay_ = 0;
    if (interstitial_) interstitial_->Load();
}

void AdsManager::OnInterstitialLoadFailed(const AdError& e) {
    Log::Info("Interstitial failed to load with error code: " + std::to_string(e.Code()));
    // The first failure makes this 1 and the wait 2 s; from the sixth on it stays at 6 and the
    // wait at 64 s.
    retryAttempt = std::min(retryAttempt + 1, kMaxRetryExponent);
    interstitialRetryDelay_ = RetryDelay(retryAttempt);
    // Replaces a wait already running, so two failures close together do not leave two timers that
    // each start a load.
    StopSequence(interstitialRetry_);
    interstitialRetry_ = StartSequence(RetryLater(false, interstitialRetryDelay_));
}

void AdsManager::ShowInterstitial() {
    if (!GlobalConstant::AdsON) return;
    if (GlobalConstant::isMediation && IsInterstitialReady()) {
        // Set before Show, so the flag is already up when the advert takes the screen and the
        // following return to the foreground brings no app-open advert.
        AdService::isInterstialAdPresent = true;
        interstitial_->Show();
        return;
    }
    AdService::ShowInterstitial();
}

bool AdsManager::IsInterstitialReady() const { return interstitial_ && interstitial_->IsLoaded(); }

// Rewarded video ---------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    AdNetwork* net = Network();
    if (!net) return;
    Ref<AdsManager> self(this);
    AdCallbacks cb;
    cb.onLoaded = [self] {
        Log::Info("Rewarded ad loaded");
        if (AdsManager* m = self.get()) {
            m->rewardedRetryAttempt = 0;
            m->isRewardedLoaded = true;
        }
    };
    cb.onFailedToLoad = [self](const AdError& e) {
        if (AdsManager* m = self.get()) m->OnRewardedLoadFailed(e);
    };
    cb.onFailedToShow = [self](const AdError& e) {
        Log::Info("Rewarded ad failed to display with error code: " + std::to_string(e.Code()));
        if (AdsManager* m = self.get()) m->LoadRewardedAd();
    };
    cb.onOpened = [] { Log::Info("Rewarded ad displayed"); };
    cb.onClosed = [self] {
        Log::Info("Rewarded ad dismissed");
        if (AdsManager* m = self.get()) m->LoadRewardedAd();
    };
    cb.onRewardEarned = [](const AdReward&) {
        if (Controller* c = Controller::Instance()) {
            // The reward is granted here, on the SDK's reward event, and not in onClosed: a video
            // closed without that event raises no count and calls no ActionVideo.
            c->SetRewardedAdsCount(c->RewardedAdsCount() + 1);
            c->ActionVideo(true);
        }
        Log::Info("Rewarded ad received reward");
    };
    cb.onPaid = [](const AdImpression& imp) {
        const Controller* c = Controller::Instance();
        OnAdRevenuePaid("Reward_", c ? c->RewardedAdPlacement() : std::string(), imp);
    };
    rewarded_ = net->CreateAd(AdFormat::Rewarded, rewardedUnitId, std::move(cb));
    // Unlike the interstitial, this is loaded even when adverts have been removed.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    rewardedRetryDelay_ = 0;
    // Lowered before Load, so that an onLoaded arriving during the call is not overwritten
    // afterwards.
    isRewardedLoaded = false;
    if (rewarded_) rewarded_->Load();
}

void AdsManager::OnRewardedLoadFailed(const AdError& e) {
    Log::Info("Rewarded ad failed to load with error code: " + std::to_string(e.Code()));
    rewardedRetryAttempt = std::min(rewardedRetryAttempt + 1, kMaxRetryExponent);
    isRewardedLoaded = false;
    rewardedRetryDelay_ = RetryDelay(rewardedRetryAttempt);
    StopSequence(rewardedRetry_);
    // Same scheme as the interstitial, but with its own count, delay and sequence, so failures of
    // one format do not lengthen the other's wait.
    rewardedRetry_ = StartSequence(RetryLater(true, rewardedRetryDelay_));
}

void AdsManager::ShowRewardedAd() {
    if (!GlobalConstant::AdsON) {
        if (Platform::Exists()) Platform::Current().toasts().Show("Reward is not Loaded yet");
        return;
    }
    // Asks the advert itself through IsRewardedAdReady; isRewardedLoaded plays no part in the
    // choice.
    if (GlobalConstant::isMediation && IsRewardedAdReady()) {
        AdService::isInterstialAdPresent = true;
        rewarded_->Show();
        return;
    }
    if (RewardedAdsController* fallback = RewardedAdsController::Instance()) {
        fallback->ShowRewardedAd();
        return;
    }
    Log::Warning("AdsManager: no direct rewarded videos");
    if (Platform::Exists()) Platform::Current().toasts().Show("Video ad not available at this time");
}

bool AdsManager::IsRewardedAdReady() const { return rewarded_ && rewarded_->IsLoaded(); }

// Both ----------------------------------------------------------------------------------------

// Waits in real time: an interstitial is asked for on the pause screen, where game time stands.
Sequence AdsManager::RetryLater(bool rewarded, int seconds) {
    co_await WaitRealtime(static_cast<float>(seconds));
    // One wait leads to one load. If that fails too, the failure callback starts the next, longer
    // wait, so no loop is needed here.
    if (rewarded) LoadRewardedAd();
    else LoadInterstitial();
}

void AdsManager::ShowBanner() { Log::Info("mediated banners are not set up"); }

void AdsManager::HideBanner() {}

// Static, so the onPaid callbacks need no instance and revenue is still reported after this object
// is destroyed. Without a controller nothing is reported or logged.
void AdsManager::OnAdRevenuePaid(const char* kind, const std::string& placement, const AdImpression& imp) {
    const Controller* c = Controller::Instance();
    if (!c) return;
    // Every format other than rewarded and interstitial is reported as a banner.
    const AdEventType type = imp.format == AdFormat::Rewarded ? AdEventType::RewardedVideo
                             : imp.format == AdFormat::Interstitial ? AdEventType::Interstitial
                                                                    : AdEventType::Banner;
    c->AdEvent(AdEventAction::Show, type, imp.network, placement);
    // With kind "Reward_", placement "default" and network "X" the line reads "Reward_default_X".
    Log::Info(std::string(kind) + placement + "_" + imp.network);
    // The revenue is passed on as the SDK gave it, with the currency fixed as USD; nothing is
    // converted here.
    c->LogEvent("ad_impression", {
                                     {"ad_platform", imp.platform},
                                     {"ad_source", imp.network},
                                     {"ad_unit_name", imp.unitId},
                                     {"ad_format", std::string(AdFormatName(imp.format))},
                                     {"value", imp.revenue},
                                     {"currency", std::string("USD")},
                                 });
}

} // namespace qm
