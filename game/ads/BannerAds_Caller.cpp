/*
 * Puts up one advert view per request, whether from enabling or by message, clearing both kinds
 * first so that a change of kind leaves no old one behind.
 */
#include "BannerAds_Caller.h"

#include <game/data/Controller.h>

#include "AdService.h"

namespace qm {

void BannerAds_Caller::ShowBanner() {
    Controller* c = Controller::Instance();
    // A missing controller does not block the banner; only the placement is then skipped.
    if (c && c->IsRemoveAds()) return;
    AdService::HideBanner();
    AdService::HideRecBanner();
    if (c) c->SetBannerAdPlacement(IsGamePlayBanner ? "GamePlayBanner" : "MainMenuBanner");
    if (IsBanner) AdService::ShowBanner(IsTopBanner ? AdPositionCode::Bottom : AdPositionCode::Configured);
    else AdService::ShowRecBanner();
}

void BannerAds_Caller::OnEnable() { ShowBanner(); }

void BannerAds_Caller::OnMessage(std::string_view name) {
    if (name == "ShowBanner") ShowBanner();
}

} // namespace qm
