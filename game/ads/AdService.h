#pragma once
// The direct ad network's front: two banner slots, the interstitial, the rewarded video and
// the app-open advert, and the ad flags every part of the ad service shares. One instance
// lives for the whole run (a later duplicate destroys its own object); the flags and the
// scene's ad settings are static, so they can be read and set before it exists.
//
// Timings here (the app-open advert 5 s after start-up, its 1 s guard) run on real time:
// an advert can be asked for while the game is paused.

#include <chrono>
#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <platform/ads/Ad.h>
#include <platform/ads/AdCallbacks.h>
#include <platform/ads/AdSize.h>

#include "AdTypes.h"

namespace qm {

class AdNetwork;

class AdService : public Component {
public:
    // Copied from the scene's AdUnitIds when it is created.
    static inline std::string applicationId;      ///< the direct network's application id
    static inline std::string bannerUnitId;       ///< first banner slot
    static inline std::string secondBannerUnitId; ///< second banner slot (the medium rectangle)
    static inline std::string interstitialUnitId; ///< interstitial
    static inline std::string rewardedUnitId;     ///< rewarded video
    static inline std::string appOpenUnitId;      ///< app-open advert
    static inline int bannerSize = static_cast<int>(BannerSize::Banner);            ///< BannerSize of the first slot
    static inline int bannerSize2 = static_cast<int>(BannerSize::MediumRectangle);  ///< BannerSize of the second slot
    static inline int bannerPosition = static_cast<int>(BannerPosition::Bottom);    ///< BannerPosition of the first slot
    static inline int bannerPosition2 = static_cast<int>(BannerPosition::Bottom);   ///< BannerPosition of the second slot

    // Worked out from those when AdService is created.
    static inline AdSize adSize = AdSize::Banner();            ///< the first slot's SDK size
    static inline AdSize adSize2 = AdSize::MediumRectangle();  ///< the second slot's SDK size
    static inline int adPosition = AdPositionCode::Bottom;     ///< the first slot's SDK position code
    static inline int adPosition2 = AdPositionCode::Bottom;    ///< the second slot's SDK position code

    static inline int FloorType = static_cast<int>(RequestFloorType::Mediation); ///< floor of the last interstitial shown
    static inline std::string debugmsg;          ///< last status text, for the debug label
    static inline bool isShowingAd = false;      ///< an app-open advert is on screen
    static inline bool isInterstialAdPresent = false; ///< the game started a full-screen advert: the next return to the foreground shows no app-open advert
    static inline bool IsShownBanner = false;    ///< the first banner should be visible (restored after an app-open advert)
    static inline bool IsShownRect = false;      ///< the second banner should be visible (restored after an app-open advert)
    static inline int tempAdPosition = AdPositionCode::Configured; ///< SDK position of the last banner request

    /// An app-open advert may be shown now (false for 1 s after one was shown).
    bool toggle = true;
    /// Calendar time the app-open advert finished loading.
    std::chrono::system_clock::time_point appOpenLoadTime{};

    /// The lasting instance, or nullptr.
    static AdService* Instance();
    /// Puts every static back to its first value (a new run, tests).
    static void ResetStatics();

    /// The SDK position code of a BannerPosition (Bottom 1, Top 0, the others their own number).
    static int PositionCode(int bannerPosition);
    /// The SDK size of a BannerSize; Adaptive is an anchored adaptive banner as wide as the
    /// safe area (the screen when the safe area is empty) in density-independent units.
    static AdSize SizeOf(int bannerSize);

    /// Shows the first banner at an SDK position code; code 5 stands for the configured
    /// position. Remembered for after an app-open advert; nothing with adverts off or removed.
    static void ShowBanner(int position);
    /// Hides the first banner and forgets that it should show.
    static void HideBanner();
    /// Shows the second banner (the medium rectangle) at its configured position.
    static void ShowRecBanner();
    /// Hides the second banner and forgets that it should show.
    static void HideRecBanner();
    /// Destroys the first banner (a later ShowBanner makes a new one).
    static void DestroyBanner();
    /// Shows the direct network's interstitial when one is loaded, else requests one.
    static void ShowInterstitial();
    /// True for AllPrice with an interstitial loaded; requests one when not. Other floors: false.
    static bool IsInterstitialReady(int floorType);
    /// Requests an interstitial (made on first use).
    static void RequestInterstitial();
    /// Shows the app-open advert when one is loaded and none was shown in the last second;
    /// loads one when there is none. Nothing with adverts off or removed.
    static void ShowAppOpenAd();
    /// Loads an app-open advert.
    static void LoadAppOpenAd();
    /// Makes a new direct rewarded video and loads it.
    static void CreateAndLoadRewardedAd();
    /// True when the direct rewarded video is loaded.
    static bool IsRewardedAdLoaded();
    /// Shows the direct rewarded video (it must be loaded); marks the advert as the game's.
    static void ShowRewardedAd();

    /// The window came back (paused false) or went (true): a return shows an app-open advert
    /// unless the game itself had just shown a full-screen one. The application's lifecycle
    /// events call it.
    static void OnApplicationPause(bool paused);

    /// The first banner slot, the second, the app-open advert (for the overlay that draws them).
    const Ad* FirstBanner() const { return banner_.get(); }
    const Ad* SecondBanner() const { return banner2_.get(); }
    const Ad* AppOpenAd() const { return appOpen_.get(); }

    /// Registers the instance (or destroys a duplicate); writes "default" placements; works
    /// out the banner sizes and positions; listens for the application leaving and returning.
    void Awake() override;
    /// Starts the direct network.
    void Start() override;
    /// Destroys its adverts and forgets the instance when it is this one.
    void OnDestroy() override;

private:
    static AdNetwork* Network();
    void OnInitialized();
    std::shared_ptr<Ad> MakeAd(AdFormat format, const std::string& unitId, AdCallbacks callbacks);
    void ShowSlot(std::shared_ptr<Ad>& slot, AdFormat format, const std::string& unitId, AdSize size, int position);
    void RequestInterstitialNow();
    void CreateAndLoadRewardedNow();
    void LoadAppOpenNow();
    void ShowAppOpenNow();
    void AppOpenDismissed();
    void AppOpenFailed();
    Sequence ShowAppOpenLater(float seconds);
    Sequence ToggleBackLater(float seconds);

    std::shared_ptr<Ad> banner_, banner2_, interstitial_, rewarded_;
    std::shared_ptr<Ad> appOpen_;        // loaded, until shown and closed (or failed)
    std::shared_ptr<Ad> appOpenLoading_; // a load under way
    Subscription paused_, foreground_;
};

} // namespace qm
