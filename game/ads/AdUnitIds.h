#pragma once
// The scene's advert settings: where the two banner slots go, how big they are, and the
// direct network's application and unit ids. Copied into AdService when it is created.

#include <string>

#include <engine/core/Component.h>

#include "AdTypes.h"

namespace qm {

struct AppSettings;

class AdUnitIds : public Component {
public:
    int bannerPosition = static_cast<int>(BannerPosition::Bottom);         ///< BannerPosition of the first slot
    int secondBannerPosition = static_cast<int>(BannerPosition::Bottom);   ///< BannerPosition of the second slot
    int bannerSize = static_cast<int>(BannerSize::Banner);                 ///< BannerSize of the first slot
    int secondBannerSize = static_cast<int>(BannerSize::MediumRectangle);  ///< BannerSize of the second slot
    std::string applicationId;      ///< the direct network's application id
    std::string bannerUnitId;       ///< first banner slot
    std::string secondBannerUnitId; ///< second banner slot
    std::string interstitialUnitId; ///< interstitial
    std::string rewardedUnitId;     ///< rewarded video
    std::string appOpenUnitId;      ///< app-open advert

    /// Takes the six ids from the settings ("directApplication", "banner", "secondBanner",
    /// "interstitial", "rewarded", "appOpen").
    void SetIds(const AppSettings& settings);

    /// Copies everything into AdService.
    void Awake() override;
};

} // namespace qm
