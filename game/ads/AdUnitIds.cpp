/*
 * Carries the direct network's settings from the platform into AdService's static fields in two
 * steps: SetIds fills this component, then Awake copies it across. SetIds must therefore run
 * before the object wakes, which AdServices::Create ensures by keeping the object inactive until
 * everything is set.
 */
#include "AdUnitIds.h"

#include <platform/AppSettings.h>

#include "AdService.h"

namespace qm {

void AdUnitIds::SetIds(const AppSettings& settings) {
    applicationId = settings.UnitId("directApplication");
    bannerUnitId = settings.UnitId("banner");
    secondBannerUnitId = settings.UnitId("secondBanner");
    interstitialUnitId = settings.UnitId("interstitial");
    rewardedUnitId = settings.UnitId("rewarded");
    appOpenUnitId = settings.UnitId("appOpen");
}

void AdUnitIds::Awake() {
    // A one-time copy: changing this component's fields after it has woken does not reach
    // AdService.
    AdService::bannerPosition = bannerPosition;
    AdService::bannerPosition2 = secondBannerPosition;
    AdService::bannerSize = bannerSize;
    AdService::bannerSize2 = secondBannerSize;
    AdService::applicationId = applicationId;
    AdService::bannerUnitId = bannerUnitId;
    AdService::secondBannerUnitId = secondBannerUnitId;
    AdService::interstitialUnitId = interstitialUnitId;
    AdService::rewardedUnitId = rewardedUnitId;
    AdService::appOpenUnitId = appOpenUnitId;
}

} // namespace qm
