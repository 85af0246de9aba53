#include "AdServices.h"

#include <engine/core/GameObject.h>
#include <platform/AppSettings.h>
#include <platform/Platform.h>

#include "AdService.h"
#include "AdUnitIds.h"
#include "AdsManager.h"
#include "RewardedAdsController.h"

namespace qm {

AdServices AdServices::Create() {
    if (AdsManager::Instance() && AdService::Instance() && RewardedAdsController::Instance())
        return {AdsManager::Instance(), AdService::Instance(), RewardedAdsController::Instance()};
    GameObject* ads = GameObject::Create("Ads");
    ads->SetActive(false); // everything is set before anything wakes
    GameObject::DontDestroyOnLoad(ads);
    // The banner sits at the bottom right on the menu and the HUD; the medium rectangle is
    // the pause screen's, to the left of its buttons.
    auto* ids = ads->AddComponent<AdUnitIds>();
    ids->bannerPosition = static_cast<int>(BannerPosition::BottomRight);
    ids->bannerSize = static_cast<int>(BannerSize::Banner);
    ids->secondBannerPosition = static_cast<int>(BannerPosition::BottomLeft);
    ids->secondBannerSize = static_cast<int>(BannerSize::MediumRectangle);
    if (Platform::Exists()) ids->SetIds(Platform::Current().settings());
    AdServices out;
    out.direct = ads->AddComponent<AdService>(); // after the ids, so it wakes with them
    out.manager = ads->AddComponent<AdsManager>();
    out.rewarded = ads->AddComponent<RewardedAdsController>();
    ads->SetActive(true);
    return out;
}

} // namespace qm
