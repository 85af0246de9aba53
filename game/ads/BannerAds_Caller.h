#pragma once
// The banner a screen asks for while it is up: enabling its object (or the message
// "ShowBanner", which the HUD's resume sends) hides both banners and shows the one asked
// for, unless adverts are removed.

#include <string_view>

#include <engine/core/Component.h>

namespace qm {

class BannerAds_Caller : public Component {
public:
    bool IsBanner = true;          ///< the banner; false: the medium rectangle
    bool IsTopBanner = false;      ///< the banner at SDK code 1 (bottom centre) instead of the configured position
    bool IsGamePlayBanner = false; ///< placement "GamePlayBanner" rather than "MainMenuBanner"

    /// The show step: hides both banners, stores the placement and shows the one asked for.
    void ShowBanner();

    /// Runs the show step.
    void OnEnable() override;
    /// "ShowBanner" runs the show step again.
    void OnMessage(std::string_view name) override;
};

} // namespace qm
