#include "DailyRewardClaim.h"

#include <algorithm>

#include <engine/tween/Tween.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/data/Card.h>
#include <game/data/CardType.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "DailyReward.h"
#include "detail/Pay.h"

namespace qm {

void DailyRewardClaim::Show() {
    DailyReward* clock = DailyReward::Instance();
    if (!clock || !clock->IsAvailable || rewards.empty()) return;
    rewardIndex = clock->RewardIndex % static_cast<int>(rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (GameObject* o = rewards[i].get()) o->SetActive(static_cast<int>(i) == rewardIndex);
    if (Button* b = claimButton.get()) b->SetInteractable(true);
    if (Text* t = claimLabel.get()) t->SetText("CLAIM");
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    if (GameObject* p = panel.get()) { // a short pop
        p->transform().SetLocalScale({0.6f, 0.6f, 1.f});
        Tween::Scale(p->transform(), {1.f, 1.f, 1.f}, 0.3f).SetEase(Ease::OutBack).SetTarget(p);
    }
    if (SoundController* s = SoundController::Instance()) s->Popup(0);
}

void DailyRewardClaim::OnClaimReward() {
    DailyReward* clock = DailyReward::Instance();
    // Only a claim the clock accepted pays: a second press, or a day already claimed, is not a reward.
    if (!clock || !clock->ClaimPrize()) return;
    Controller* c = Controller::Instance();
    switch (rewardIndex) {
    case 0:
        // A refill never takes away energy the player bought above a full bar.
        if (c && c->Energy() < kFullEnergy) c->SetEnergy(kFullEnergy);
        detail::Show(wallet, detail::Purse::Energy);
        break;
    case 1: detail::Pay(wallet, detail::Purse::Cash, 1000); break;
    case 2: detail::Pay(wallet, detail::Purse::Cash, 50); break;
    case 4:
        // GetCard falls back to the first card: only a real dinosaur card opens.
        if (c && c->HasCatalogue() && c->GetCard(CardType::Dinosaur).Type() == CardType::Dinosaur)
            c->GetCard(CardType::Dinosaur).SetIsUnlocked(true);
        break;
    default: break; // the streak steps pay nothing
    }
    if (SoundController* s = SoundController::Instance()) s->Click(5);
    if (Button* b = claimButton.get()) b->SetInteractable(false);
    if (Text* t = claimLabel.get()) t->SetText("CLAIMED");
}

void DailyRewardClaim::OnEnd() { gameObject().SetActive(false); }

bool DailyRewardClaim::IsOpen() const { return gameObject().activeInHierarchy(); }

} // namespace qm
