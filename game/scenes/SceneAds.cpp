#include "SceneAds.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <game/ads/Adscaller_Marrowby.h>
#include <game/ads/BannerAds_Caller.h>
#include <game/mission/GameplayUI.h>
#include <game/rewards/MissionEnd.h>

namespace qm {

namespace {

GameObject* Panel(const GameplayUI& hud, ScreenName name) {
    for (const GameplayUI::Screen& s : hud.Screens)
        if (s.Name == name) return s.Object.get();
    return nullptr;
}

// A trigger object, inactive until its panel (or the HUD) switches it on.
GameObject* Slot(const char* name, Transform& parent, bool active) {
    GameObject* o = GameObject::Create(name, &parent);
    o->SetActive(active);
    return o;
}

// An interstitial trigger under the level rule.
void LevelAd(GameObject& o) {
    auto* interstitial = o.AddComponent<Adscaller_Marrowby>();
    interstitial->forceAd = true;
    interstitial->isLevelAd = true;
}

} // namespace

void AttachMenuAds(GameObject& interstitialObject) {
    if (!interstitialObject.GetComponent<Adscaller_Marrowby>()) LevelAd(interstitialObject);
}

void AttachGamePlayAds(GameplayUI& hud) {
    GameObject* caller = Slot("AdsCaller", hud.transform(), false);
    LevelAd(*caller);
    hud.adsCaller = Ref<GameObject>(caller);

    // The result screen's level advert, shown as it pays out or restarts.
    if (MissionEnd* end = hud.GetComponentInChildren<MissionEnd>(true); end && end->LevelCompleteAd.get())
        if (!end->LevelCompleteAd->GetComponent<Adscaller_Marrowby>()) LevelAd(*end->LevelCompleteAd);

    // The banner at the bottom centre, between the thumbs' controls.
    if (GameObject* game = Panel(hud, ScreenName::HUD)) {
        GameObject* slot = Slot("GameplayBanner", game->transform(), false);
        auto* banner = slot->AddComponent<BannerAds_Caller>();
        banner->IsTopBanner = true;
        banner->IsGamePlayBanner = true;
        slot->SetActive(true);
        hud.gameplayBanner = Ref<GameObject>(slot);
    }
    // The pause panel's medium rectangle, beside its card.
    if (GameObject* paused = Panel(hud, ScreenName::Paused)) {
        GameObject* slot = Slot("PauseRect", paused->transform(), false);
        auto* rect = slot->AddComponent<BannerAds_Caller>();
        rect->IsBanner = false;
        rect->IsGamePlayBanner = true;
        slot->SetActive(true);
    }
}

} // namespace qm
