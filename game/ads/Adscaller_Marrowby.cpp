/*
 * On enable, a level trigger must first pass LevelAdDue and then the controller's advert switches;
 * each early return leaves the object active.
 */
#include "Adscaller_Marrowby.h"

#include <engine/core/GameObject.h>
#include <game/data/Controller.h>
#include <game/data/GlobalConstant.h>

#include "AdsManager.h"

namespace qm {

bool Adscaller_Marrowby::LevelAdDue(int selectedLevel) {
    // With alternation on and adAfterLevel 3, level 4 is refused as even while 5 passes.
    if (GlobalConstant::isAlternateLevelAd && selectedLevel % 2 == 0) return false;
    return selectedLevel >= GlobalConstant::adAfterLevel;
}

void Adscaller_Marrowby::OnEnable() {
    const Controller* c = Controller::Instance();
    if (!c) return;
    if (isLevelAd && !LevelAdDue(c->SelectedLevel())) return;
    if (!(forceAd || c->IsAllAds()) || c->IsRemoveAds()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    gameObject().SetActive(false);
}

} // namespace qm
