/*
 * Turns a level number into its animal: the level gives a card number, the card gives the name and
 * picture, and the same number goes to the species viewer for the model. Opening the screen and
 * tapping a locked card both end in Present. Without a Controller or its catalogue nothing
 * changes.
 */
#include "LevelShowcase.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>
#include <game/rewards/UICharacters.h>

#include "MenuIcons.h"
#include "MenuText.h"
#include "MissionUI.h"
#include "UICard.h"

namespace qm {

void LevelShowcase::OnEnable() {
    if (const Controller* c = Controller::Instance()) Present(c->SelectedLevel());
}

void LevelShowcase::Present(int levelNo) {
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return;
    const Level& lv = c->getCurrentLevel(c->SelectedMode, levelNo);
    const Card& card = c->GetCard(static_cast<CardType>(lv.Card));
    const auto& grounds = c->Environments();
    shown_ = levelNo;
    MenuPut(levelText, "LEVEL " + std::to_string(levelNo + 1));
    MenuPut(animalText, MenuUpper(card.Name));
    // An empty list is caught before WrapIndex, since there would be no ground to pick.
    MenuPut(groundText, grounds.empty() ? std::string() : grounds[WrapIndex(lv.MapID, grounds.size())].Name);
    if (Image* p = picture.get()) {
        const auto sprite = MenuIcons::Species(card.Name);
        p->SetSprite(sprite);
        p->SetEnabled(sprite != nullptr);
    }
    if (UICharacters* viewer = UICharacters::Instance()) viewer->OnSelection(lv.Card);
    else Log::Warning("LevelShowcase: no species viewer, the level's animal shows as its picture");
}

void LevelShowcase::OnCardTap(const UICard& card) {
    const GameObject* lock = card.locked.get();
    // A card with no lock object, or with its lock hidden, counts as open.
    if (!lock || !lock->activeSelf()) return;
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return;
    if (MissionUI* panel = MissionUI::Instance()) {
        // The tap is dropped before both calls, so panel and showcase change together or not at
        // all.
        if (panel->IsDelay) return;
        panel->OnCardSelected(c->getCurrentLevel(c->SelectedMode, card.LevelNO).Card);
    }
    Present(card.LevelNO);
}

} // namespace qm
