#pragma once
// Advert and pop-up switches that the remote settings may overwrite at start-up. The
// built-in defaults are both the fields' first values and the defaults registered with the
// remote settings service, so a run that never reaches the service behaves as one that
// fetched the defaults. Read and written on the main thread only.

namespace qm {

class GlobalConstant {
public:
    /// Built-in defaults.
    static constexpr bool kAdsON = true, kIsMediation = true, kIsMediationBanner = false, kIsAlternateLevelAd = false;
    static constexpr int kAdAfterLevel = 0, kReviewAfterLevel = 4;

    /// Adverts on at all (remote "AdsON").
    static inline bool AdsON = kAdsON;
    /// Adverts through the mediation platform rather than the direct network (remote "isMediation").
    static inline bool isMediation = kIsMediation;
    /// Banners through the mediation platform (remote "isMediationBanner").
    static inline bool isMediationBanner = kIsMediationBanner;
    /// Level adverts on every second level only (remote "isAlternateLevelAd").
    static inline bool isAlternateLevelAd = kIsAlternateLevelAd;
    /// First level that shows level adverts (remote "adAfterLevel").
    static inline int adAfterLevel = kAdAfterLevel;
    /// Rate-us interval in levels (remote "reviewAfterLevel").
    static inline int reviewAfterLevel = kReviewAfterLevel;

    /// Puts every field back to its built-in default (a new run, tests).
    static void ResetDefaults();
};

} // namespace qm
