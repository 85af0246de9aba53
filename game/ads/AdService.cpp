/*
 * Requests, shows and renews the direct network's adverts, one slot per kind. The static methods
 * are the way in: they check the switches, find the single instance and hand over to its slots.
 * Awake registers the instance and works out sizes and positions, Start sets the network up, and
 * OnInitialized makes the first requests. After that the adverts' callbacks drive the reloads, and
 * a return to the foreground may show an app-open advert. What the screens asked for is kept in
 * static flags, apart from the slots, so banners can be brought back later.
 */
#include "AdService.h"

#include <cstdio>

#include <engine/core/AppLifecycle.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Screen.h>
#include <game/data/Controller.h>
#include <game/data/GlobalConstant.h>
#include <platform/Platform.h>
#include <platform/ads/AdNetwork.h>
#include <platform/device/SafeArea.h>

#include "AdsManager.h"

namespace qm {

namespace {

Ref<AdService>& InstanceRef() {
    static Ref<AdService> instance;
    return instance;
}

// Without a Controller the answer is false, so adverts count as not removed.
bool AdsRemoved() {
    const Controller* c = Controller::Instance();
    return c && c->IsRemoveAds();
}

// Takes the getter as a member pointer so each kind of advert shares the null check; without a
// Controller the placement is an empty string.
std::string Placement(std::string (Controller::*read)() const) {
    const Controller* c = Controller::Instance();
    return c ? (c->*read)() : std::string();
}

void Report(AdEventType type, const std::string& network, const std::string& placement) {
    if (const Controller* c = Controller::Instance()) c->AdEvent(AdEventAction::Show, type, network, placement);
}

} // namespace

AdService* AdService::Instance() { return InstanceRef().get(); }

// Puts the static settings and flags back to their starting values. Unit ids end up empty, so they
// have to be filled in after this call. The instance and the adverts in its slots are not touched.
void AdService::ResetStatics() {
    applicationId.clear();
    bannerUnitId.clear();
    secondBannerUnitId.clear();
    interstitialUnitId.clear();
    rewardedUnitId.clear();
    appOpenUnitId.clear();
    bannerSize = static_cast<int>(BannerSize::Banner);
    bannerSize2 = static_cast<int>(BannerSize::MediumRectangle);
    bannerPosition = static_cast<int>(BannerPosition::Bottom);
    bannerPosition2 = static_cast<int>(BannerPosition::Bottom);
    adSize = AdSize::Banner();
    adSize2 = AdSize::MediumRectangle();
    adPosition = AdPositionCode::Bottom;
    adPosition2 = AdPositionCode::Bottom;
    FloorType = static_cast<int>(RequestFloorType::Mediation);
    debugmsg.clear();
    isShowingAd = false;
    isInterstialAdPresent = false;
    IsShownBanner = false;
    IsShownRect = false;
    tempAdPosition = AdPositionCode::Configured;
}

AdNetwork* AdService::Network() { return Platform::Exists() ? &Platform::Current().directAds() : nullptr; }

int AdService::PositionCode(int position) {
    switch (static_cast<BannerPosition>(position)) {
    case BannerPosition::Bottom: return AdPositionCode::Bottom;
    case BannerPosition::Top: return AdPositionCode::Top;
    // Any other number passes through unchanged, so a setting may hold a position code directly.
    default: return position;
    }
}

AdSize AdService::SizeOf(int size) {
    switch (static_cast<BannerSize>(size)) {
    case BannerSize::Banner: return AdSize::Banner();
    case BannerSize::SmartBanner: return AdSize::SmartBanner();
    case BannerSize::MediumRectangle: return AdSize::MediumRectangle();
    case BannerSize::IABBanner: return AdSize::IABBanner();
    case BannerSize::Leaderboard: return AdSize::Leaderboard();
    // The one size that has to be measured: it leaves the switch for the code below, while an
    // unknown number falls back to the standard banner.
    case BannerSize::Adaptive: break;
    default: return AdSize::Banner();
    }
    float width = static_cast<float>(Screen::width());
    float scale = 1.f;
    if (Platform::Exists()) {
        const SafeArea& area = Platform::Current().safeArea();
        const SafeRect safe = area.Rect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // An empty safe area keeps the full screen width set above.
        if (safe.width > 0.f) width = safe.width;
        scale = area.DeviceScale();
    }
    // Pixels over the device scale, rounded down: 1080 at scale 3 gives 360, and 1000 gives 333.
    const int dp = static_cast<int>(width / scale);
    Log::Info("requesting width: " + std::to_string(dp));
    return AdSize::AnchoredAdaptive(dp);
}

void AdService::Awake() {
    // A second copy, for instance from a scene loaded again, removes itself before it registers or
    // subscribes to anything.
    if (AdService* existing = Instance(); existing && existing != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = Ref<AdService>(this);
    GameObject::DontDestroyOnLoad(&gameObject());
    if (Controller* c = Controller::Instance()) {
        c->SetInterstitialAdPlacement("default");
        c->SetBannerAdPlacement("default");
        c->SetRewardedAdPlacement("default");
    }
    if (AppLifecycle* app = AppLifecycle::Current()) {
        // The handlers capture nothing, because OnApplicationPause finds the instance for itself.
        paused_ = app->paused.Subscribe([] { OnApplicationPause(true); });
        foreground_ = app->foreground.Subscribe([] { OnApplicationPause(false); });
    }
    // Worked out at once, so a banner asked for before the first frame has its place.
    adPosition = PositionCode(bannerPosition);
    adPosition2 = PositionCode(bannerPosition2);
    adSize = SizeOf(bannerSize);
    adSize2 = SizeOf(bannerSize2);
}

void AdService::Start() {
    // Keeps a duplicate that Awake turned away from setting up the network a second time.
    if (Instance() != this) return;
    AdNetwork* net = Network();
    if (!net) return;
    net->SetSdkKey(applicationId);
    // The callback may come after this object is gone, so it holds a reference it can test instead
    // of a bare this.
    Ref<AdService> self(this);
    net->Initialize([self] {
        if (AdService* s = self.get()) s->OnInitialized();
    });
}

void AdService::OnDestroy() {
    // Includes the app-open advert still loading, which sits in a slot of its own.
    for (std::shared_ptr<Ad>* ad : {&banner_, &banner2_, &interstitial_, &rewarded_, &appOpen_, &appOpenLoading_}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    // A duplicate also comes through here when destroyed and must not clear the registered
    // instance.
    if (Instance() == this) InstanceRef().reset();
}

void AdService::OnInitialized() {
    Log::Info("Initialization complete.");
    debugmsg = "Initialization complete.";
    if (!AdsRemoved()) {
        RequestInterstitialNow();
        LoadAppOpenNow();
        StartSequence(ShowAppOpenLater(5.f));
    }
    // Outside the check above: a player who has removed adverts can still choose a video for its
    // reward.
    CreateAndLoadRewardedNow();
    // A screen that asked for a banner before the network was up gets it now.
    if (IsShownBanner) ShowBanner(tempAdPosition);
    if (IsShownRect) ShowRecBanner();
}

// Waits in real time, so a paused game does not hold it up. Consent is read after the wait, so an
// answer given during those seconds counts. Without a Controller there is nothing to ask and the
// advert goes ahead.
Sequence AdService::ShowAppOpenLater(float seconds) {
    co_await WaitRealtime(seconds);
    // Not over the privacy question of a first start: only once the player has consented.
    const Controller* c = Controller::Instance();
    if (c && !c->HasConsent()) {
        Log::Info("AppOpenAd at start skipped: no consent yet");
        co_return;
    }
    ShowAppOpenAd();
}

std::shared_ptr<Ad> AdService::MakeAd(AdFormat format, const std::string& unitId, AdCallbacks callbacks) {
    AdNetwork* net = Network();
    // Null without a platform; callers test the result before using it.
    return net ? net->CreateAd(format, unitId, std::move(callbacks)) : nullptr;
}

// Banners ----------------------------------------------------------------------------------

void AdService::ShowBanner(int position) {
    // Recorded before any check, so a call made too early is not lost: OnInitialized and
    // AppOpenDismissed read the flag and position and ask again.
    IsShownBanner = true;
    tempAdPosition = position == AdPositionCode::Configured ? adPosition : position;
    if (!GlobalConstant::AdsON || AdsRemoved()) return;
    if (GlobalConstant::isMediationBanner) {
        if (AdsManager* m = AdsManager::Instance()) m->ShowBanner();
        // With mediation on, the direct slot is left alone even when there is no AdsManager.
        return;
    }
    if (AdService* s = Instance()) s->ShowSlot(s->banner_, AdFormat::Banner, bannerUnitId, adSize, tempAdPosition);
}

// Shows a banner slot at a position, making it (and loading it) on first use.
void AdService::ShowSlot(std::shared_ptr<Ad>& slot, AdFormat format, const std::string& unitId, AdSize size, int position) {
    if (slot) {
        // An existing slot gets the new position but keeps its size and unit id. Changing those
        // takes a new advert, which for the first banner means DestroyBanner and then ShowBanner.
        slot->SetPosition(position);
        slot->Show();
        if (slot->State() == AdState::Idle) slot->Load(); // its last load failed: try again now
        return;
    }
    // The callbacks outlive this call, so they hold their own copy of the name.
    const std::string name = AdFormatName(format);
    AdCallbacks cb;
    cb.onLoaded = [name] { Log::Info(name + " loaded"); };
    cb.onFailedToLoad = [name](const AdError& e) { Log::Info(name + " failed to load: " + e.message); };
    cb.onPaid = [](const AdImpression& imp) {
        // Read when the event arrives, so the report carries the placement set at that moment, not
        // the one from when the slot was made.
        const std::string placement = Placement(&Controller::BannerAdPlacement);
        Report(AdEventType::Banner, imp.network, placement);
        Log::Info("Banner_" + placement + "_" + imp.network);
    };
    slot = MakeAd(format, unitId, std::move(cb));
    // Without a platform the slot stays empty, and the next call to show it tries again from the
    // start.
    if (!slot) return;
    slot->SetSize(size);
    slot->SetPosition(position);
    slot->Load(); // visible as soon as it loads
}

void AdService::HideBanner() {
    IsShownBanner = false;
    if (!GlobalConstant::AdsON) return;
    if (GlobalConstant::isMediationBanner) {
        if (AdsManager* m = AdsManager::Instance()) m->HideBanner();
    }
    // Done under mediation too, so a direct banner made before the switch was turned on does not
    // stay up.
    if (AdService* s = Instance(); s && s->banner_) s->banner_->Hide();
}

void AdService::ShowRecBanner() {
    IsShownRect = true;
    if (!GlobalConstant::AdsON || AdsRemoved()) return;
    // This slot uses the direct network whatever isMediationBanner says.
    if (AdService* s = Instance()) s->ShowSlot(s->banner2_, AdFormat::MediumRectangle, secondBannerUnitId, adSize2, adPosition2);
}

void AdService::HideRecBanner() {
    IsShownRect = false;
    if (AdService* s = Instance(); s && s->banner2_) s->banner2_->Hide();
}

// Leaves IsShownBanner as it is. The next ShowBanner finds the slot empty and builds an advert
// from the unit id, size and position set by then.
void AdService::DestroyBanner() {
    AdService* s = Instance();
    if (!s || !s->banner_) return;
    s->banner_->Destroy();
    s->banner_.reset();
}

// Interstitial -----------------------------------------------------------------------------

void AdService::RequestInterstitial() {
    if (AdService* s = Instance()) s->RequestInterstitialNow();
}

// The advert is made once and loaded again for each showing, so its callbacks are set only on the
// first call. Closing it requests the next one.
void AdService::RequestInterstitialNow() {
    Log::Info("Rquest Interstiail");
    if (!interstitial_) {
        AdCallbacks cb;
        cb.onLoaded = [] { Log::Info("Interstitial loaded (direct)"); };
        cb.onFailedToLoad = [](const AdError& e) {
            debugmsg = "HandleInterstitialFailedToLoad event received with message" + e.message;
            Log::Info(debugmsg);
        };
        cb.onImpression = [](const AdImpression& imp) {
            const std::string placement = Placement(&Controller::InterstitialAdPlacement);
            Report(AdEventType::Interstitial, imp.network, placement);
            Log::Info("Interstitial_" + placement + "_" + imp.network);
        };
        cb.onClosed = [] { RequestInterstitial(); };
        interstitial_ = MakeAd(AdFormat::Interstitial, interstitialUnitId, std::move(cb));
        // Without a platform the slot stays empty, so a later request tries again.
        if (!interstitial_) return;
    }
    interstitial_->Load();
}

// More than a question: when the AllPrice floor is asked for and nothing is loaded, it also
// requests an advert. Any other floor answers false and requests nothing.
bool AdService::IsInterstitialReady(int floorType) {
    if (floorType != static_cast<int>(RequestFloorType::AllPrice)) return false;
    AdService* s = Instance();
    if (s && s->interstitial_ && s->interstitial_->IsLoaded()) {
        debugmsg = "Mediation AllPrice Loaded ";
        return true;
    }
    RequestInterstitial();
    return false;
}

void AdService::ShowInterstitial() {
    if (!IsInterstitialReady(static_cast<int>(RequestFloorType::AllPrice))) return; // a request is under way
    // Tells OnApplicationPause to skip the app-open advert on the next return to the foreground.
    isInterstialAdPresent = true;
    FloorType = static_cast<int>(RequestFloorType::AllPrice);
    debugmsg = " AllPrice Show ";
    // The instance and its slot exist here, because the ready check above returned true.
    Instance()->interstitial_->Show();
}

// Rewarded video ---------------------------------------------------------------------------

void AdService::CreateAndLoadRewardedAd() {
    if (AdService* s = Instance()) s->CreateAndLoadRewardedNow();
}

// Unlike the interstitial, each call drops the old advert and makes a new one, so calling it while
// a video is ready throws that video away. The onClosed handler therefore looks for a loaded one
// first.
void AdService::CreateAndLoadRewardedNow() {
    if (rewarded_) rewarded_->Destroy();
    AdCallbacks cb;
    cb.onLoaded = [] { Log::Info("Rewarded loaded (direct)"); };
    cb.onOpened = [] { Log::Info("Rewarded opening"); };
    cb.onFailedToLoad = [](const AdError& e) { Log::Info("Rewarded failed to load (direct): " + e.message); };
    cb.onFailedToShow = [](const AdError& e) { Log::Info("Rewarded failed to show: " + e.message); };
    cb.onRewardEarned = [](const AdReward&) {
        Log::Info("Rewarded Claimed");
        // The reward is given here and not in onClosed, which by itself says nothing about whether
        // the video was watched.
        if (Controller* c = Controller::Instance()) c->ActionVideo(true);
    };
    cb.onClosed = [] {
        if (!IsRewardedAdLoaded()) CreateAndLoadRewardedAd();
    };
    cb.onImpression = [](const AdImpression& imp) {
        const std::string placement = Placement(&Controller::RewardedAdPlacement);
        Report(AdEventType::RewardedVideo, imp.network, placement);
        Log::Info("Reward_" + placement + "_" + imp.network);
    };
    rewarded_ = MakeAd(AdFormat::Rewarded, rewardedUnitId, std::move(cb));
    if (rewarded_) rewarded_->Load();
}

bool AdService::IsRewardedAdLoaded() {
    const AdService* s = Instance();
    return s && s->rewarded_ && s->rewarded_->IsLoaded();
}

void AdService::ShowRewardedAd() {
    if (!IsRewardedAdLoaded()) return;
    // A video counts as an interstitial for this flag, so coming back from it does not bring up an
    // app-open advert.
    isInterstialAdPresent = true;
    Instance()->rewarded_->Show();
}

// App-open advert --------------------------------------------------------------------------

void AdService::LoadAppOpenAd() {
    if (AdService* s = Instance()) s->LoadAppOpenNow();
}

// Loads into appOpenLoading_ and moves the advert to appOpen_ only once it has arrived, so one
// already waiting stays usable meanwhile and is replaced only by a loaded one.
void AdService::LoadAppOpenNow() {
    if (appOpenLoading_) return; // one load at a time
    Ref<AdService> self(this);
    AdCallbacks cb;
    cb.onLoaded = [self] {
        AdService* s = self.get();
        if (!s || !s->appOpenLoading_) return;
        if (s->appOpen_) s->appOpen_->Destroy();
        // The move empties the loading slot, which lets the next load start.
        s->appOpen_ = std::move(s->appOpenLoading_);
        s->appOpenLoadTime = s->appOpen_->LoadTime();
        Log::Info("End Request  ");
    };
    cb.onFailedToLoad = [self](const AdError& e) {
        Log::Info("Failed to load the ad. (reason: " + e.message + ")");
        // The slot must be emptied on failure as well, or the check at the top would refuse every
        // later load.
        if (AdService* s = self.get()) s->appOpenLoading_.reset();
    };
    cb.onOpened = [] {
        // Set when the advert really opens, not when Show is called; AppOpenDismissed and
        // AppOpenFailed clear it.
        isShowingAd = true;
        Log::Info("AppOpenAd presented.");
    };
    cb.onImpression = [](const AdImpression& imp) {
        Report(AdEventType::AppOpen, imp.network, "AppOpen");
        Log::Info("AppOpen_AppOpen_" + imp.network);
    };
    cb.onPaid = [](const AdImpression& imp) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", imp.revenue);
        Log::Info("AppOpenAd received a paid event. (currency: " + imp.currency + ", value: " + value);
    };
    cb.onClosed = [self] {
        if (AdService* s = self.get()) s->AppOpenDismissed();
    };
    cb.onFailedToShow = [self](const AdError&) {
        if (AdService* s = self.get()) s->AppOpenFailed();
    };
    appOpenLoading_ = MakeAd(AdFormat::AppOpen, appOpenUnitId, std::move(cb));
    if (appOpenLoading_) appOpenLoading_->Load();
}

void AdService::ShowAppOpenAd() {
    // Adverts off, or removed by the player, cover app-open adverts as well.
    if (!GlobalConstant::AdsON || AdsRemoved()) return;
    if (AdService* s = Instance()) s->ShowAppOpenNow();
}

// Shows an app-open advert only if one is waiting, none is on screen and the last attempt was at
// least a second ago. With nothing waiting it just starts a load: this call shows nothing, and the
// advert is there for a later one.
void AdService::ShowAppOpenNow() {
    if (isShowingAd) {
        Log::Info("ISShowingAd");
        return;
    }
    if (!appOpen_) {
        Log::Info("ad == null");
        LoadAppOpenNow();
        return;
    }
    if (!toggle) return;
    appOpen_->Show();
    // Closes the gate for a second of real time, so a second call in quick succession, before
    // onOpened has set isShowingAd, does not show the advert twice.
    toggle = false;
    StartSequence(ToggleBackLater(1.f));
    // The banners step aside without forgetting that they should show.
    if (banner_) banner_->Hide();
    if (banner2_) banner2_->Hide();
}

Sequence AdService::ToggleBackLater(float seconds) {
    co_await WaitRealtime(seconds);
    toggle = true;
}

// isShowingAd is cleared first, so the next advert can be shown. The banners that ShowAppOpenNow
// hid come back through the flags, subject to the usual checks. The used advert is then dropped
// and the next one requested.
void AdService::AppOpenDismissed() {
    isShowingAd = false;
    if (IsShownBanner) ShowBanner(tempAdPosition);
    if (IsShownRect) ShowRecBanner();
    Log::Info("AppOpenAd dismissed.");
    if (appOpen_) appOpen_->Destroy();
    appOpen_.reset();
    LoadAppOpenNow();
}

// Requests nothing itself: the next attempt to show finds the slot empty and starts the load.
void AdService::AppOpenFailed() {
    isShowingAd = false;
    if (appOpen_) appOpen_->Destroy();
    appOpen_.reset();
}

// Acts only on the return to the foreground. After an interstitial or a video, the first return
// just clears the flag and the second one may show an app-open advert.
void AdService::OnApplicationPause(bool paused) {
    if (paused) return;
    if (!isInterstialAdPresent) {
        ShowAppOpenAd();
        return;
    }
    isInterstialAdPresent = false;
}

} // namespace qm
