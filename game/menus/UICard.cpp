/*
 * Draws one level card from the profile and answers a tap on it. Each enable runs Refresh, which
 * takes the card's level from its place in the row, looks up the level, animal and ground through
 * Controller, then sets the texts, picture, state look, size and the shared video offer. A tap
 * stores that same level number and hands over to the screen handler, so Refresh must have run
 * first.
 */
#include "UICard.h"

#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>

#include "MenuIcons.h"
#include "UIScreenHandler.h"

namespace qm {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// A missing sprite leaves the picture as it is.
void Look(Image* img, const std::shared_ptr<Sprite>& sprite) {
    if (img && sprite) img->SetSprite(sprite);
}

} // namespace

void UICard::OnEnable() { Refresh(); }

void UICard::Refresh() {
    Image* icon = CardIcon.get();
    // Taken before the picture is replaced below; afterwards it could pick up a species picture.
    if (!startIcon && icon) startIcon = icon->sprite();
    LevelNO = transform().GetSiblingIndex();

    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return;
    const Level& level = c->getCurrentLevel(c->SelectedMode, LevelNO);
    const Card& card = c->GetCard(static_cast<CardType>(level.Card));
    const auto& grounds = c->Environments();
    if (Text* t = CardName.get()) t->SetText(card.Name);
    if (Text* t = LevelText.get()) t->SetText(std::to_string(LevelNO + 1));
    if (Text* t = MapName.get())
        t->SetText(grounds.empty() ? std::string() : grounds[WrapIndex(level.MapID, grounds.size())].Name);

    const bool dinosaur = card.Type() == CardType::Dinosaur;
    if (icon) icon->SetSprite(dinosaur ? startIcon : MenuIcons::Species(card.Name));

    const int unlocked = c->UnlockLevel();
    const int selected = c->SelectedLevel();
    // UnlockLevel is the highest open place: with 3, places 0 to 3 are open and 4 is locked.
    const bool isLocked = unlocked < LevelNO;
    const bool isSelected = LevelNO == selected;
    Show(locked, isLocked);
    Show(selector, isSelected);
    if (isLocked) {
        Look(mainBG.get(), mainLocked);
        Look(blockBG.get(), blockLocked);
    } else if (isSelected) {
        Look(mainBG.get(), mainSelected);
        Look(blockBG.get(), blockSelected);
    } else {
        Look(mainBG.get(), mainCompleted);
        Look(blockBG.get(), blockCompleted);
    }

    if (icon) {
        // The native size must come first, since the position uses its width: 400 wide gives x
        // 200. The fixed dinosaur height is set last and keeps that width.
        icon->SetNativeSize();
        auto& rt = icon->rectTransform();
        rt.SetAnchoredPosition({rt.sizeDelta().x * 0.5f, 0.f});
        if (dinosaur) rt.SetSizeDelta({rt.sizeDelta().x, kDinosaurIconHeight});
    }
    const float scale = isSelected ? 1.f : 0.9f;
    transform().SetLocalScale({scale, scale, scale});

    // The offer to open the next level sits on the card after the selected one, and only
    // while that card is still locked: on an open card it would promise a level that the
    // profile's replay rule does not open. Without such a card (the last level) it hides.
    const bool offerHere = LevelNO == selected + 1;
    // In a row of 10 with place 9 selected, no card has place 10 to hide the offer, so the
    // selected card does it.
    const bool lastSelected = isSelected && transform().parent() &&
                              LevelNO + 1 >= static_cast<int>(transform().parent()->childCount());
    if (GameObject* offer = WatchVideoToUnlockLevel.get()) {
        if (offerHere && isLocked) {
            offer->transform().SetParent(&transform(), false);
            offer->transform().SetAsLastSibling();
            if (auto* ort = offer->GetComponent<RectTransform>()) ort->SetAnchoredPosition({0.f, 0.f});
            offer->transform().SetLocalScale({1.f, 1.f, 1.f});
            offer->SetActive(true);
        } else if (offerHere || lastSelected) {
            offer->SetActive(false);
        }
    }
}

void UICard::OnLevelClick() {
    // The overlay set by Refresh is the lock test here.
    if (GameObject* l = locked.get(); l && l->activeSelf()) return;
    if (Controller* c = Controller::Instance()) c->SetSelectedLevel(LevelNO);
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->OnWeaponButton();
}

} // namespace qm
