/*
 * Copies the constants back over the mutable switches; a new switch needs its line here, or a
 * reset leaves its old value.
 */
#include "GlobalConstant.h"

namespace qm {

void GlobalConstant::ResetDefaults() {
    AdsON = kAdsON;
    isMediation = kIsMediation;
    isMediationBanner = kIsMediationBanner;
    isAlternateLevelAd = kIsAlternateLevelAd;
    adAfterLevel = kAdAfterLevel;
    reviewAfterLevel = kReviewAfterLevel;
}

} // namespace qm
