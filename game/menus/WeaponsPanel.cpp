/*
 * Fills the rifle row from the weapon catalogue and turns taps into a selection, an equip or a
 * video unlock. Each entry forwards its tap with its weapon ID to the panel, which marks the
 * entry, copies its texts and pictures to the large display and shows one action button. That
 * visible button is itself the state: a press on it is interpreted by looking at which one is
 * active. Equipping and unlocking change the controller's data first and then rebuild the row from
 * it.
 */
#include "WeaponsPanel.h"

#include <engine/render/ParticleSystem.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/NumberText.h>
#include <game/sfx/SoundController.h>

namespace qm {

namespace {

void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

bool IsShown(const Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->activeSelf();
}

void Say(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}

// Matches on ID, not on position in the list. The pointer leads into the catalogue itself, so a
// change made through it changes the stored weapon; null when no weapon has that ID.
Weapon* Find(Controller& c, int id) {
    for (Weapon& w : c.data.Weapons)
        if (w.ID == id) return &w;
    return nullptr;
}

} // namespace

// The listener holds a Ref and checks it at each tap, and it reads index at that moment, so an
// index set after Start still counts.
void WeaponsPanelWeapon::Start() {
    Button* b = GetComponent<Button>();
    if (!b) return;
    const Ref<WeaponsPanelWeapon> self(this);
    b->onClick.AddListener([self] {
        WeaponsPanelWeapon* w = self.get();
        if (!w) return;
        if (WeaponsPanel* p = w->GetComponentInParent<WeaponsPanel>()) p->OnClickWeapon(w->index);
    });
}

// Stores the stats as strings in the entry, from where Display copies them to the panel. Without a
// catalogue match the earlier texts and lock mark stay as they are.
void WeaponsPanelWeapon::ReadStats() {
    Controller* c = Controller::Instance();
    const Weapon* w = c ? Find(*c, index) : nullptr;
    if (!w) return;
    const WeaponUpgrade& u = w->CurrentUpgrade();
    powerTxt = NumberText::Shortest(u.Power);
    zoomTxt = NumberText::Shortest(u.Zoom) + "x";
    capacityTxt = NumberText::Shortest(u.ClipSize);
    infraredTxt = NumberText::Shortest(u.InfraredTime) + "s";
    Say(nameText, w->Name);
    SetShown(lockMark, !w->IsPurchased());
}

void WeaponsPanel::HideActions() {
    for (const Ref<GameObject>* o : {&weaponBuyButton, &weaponEquipButton, &weaponEquippedButton, &weaponLockedButton})
        SetShown(*o, false);
}

// Expects e's stat strings to be up to date, as it reads nothing from the catalogue but its size.
// Choosing the action button is left to the caller.
void WeaponsPanel::Display(WeaponsPanelWeapon& e) {
    Controller* c = Controller::Instance();
    if (Image* t = titleImage.get(); t && e.TitleImg) t->SetSprite(e.TitleImg);
    // The size check keeps the division from having a zero divisor. The position is a share of the
    // row, held two entries back: ID 5 among 10 weapons gives (5 - 2) / 10 = 0.3.
    if (ScrollRect* s = scrollRect.get(); s && c && !c->data.Weapons.empty())
        s->SetHorizontalNormalizedPosition(static_cast<float>(e.index - 2) / static_cast<float>(c->data.Weapons.size()));
    if (Image* big = selectedImage.get())
        if (const GameObject* icon = e.Icon.get())
            if (const Image* img = icon->GetComponent<Image>()) big->SetSprite(img->sprite());
    if (GameObject* fx = particleEffect.get(); fx && e.equipped) {
        // The highlight goes to the entry: the parent of its equipped marker.
        if (const Transform* entry = e.equipped->transform().parent()) {
            fx->transform().SetPosition(entry->position());
            auto* fxRt = fx->GetComponent<RectTransform>();
            const auto* entryRt = entry->gameObject().GetComponent<RectTransform>();
            // Its anchored place too when both share a parent (a layout may place it later).
            if (fxRt && entryRt && fx->transform().parent() == entry->parent()) fxRt->SetAnchoredPosition(entryRt->anchoredPosition());
        }
        fx->SetActive(true);
        for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
    }
    // OnButtonClick acts on this ID, so it has to change together with the display.
    currentIndex = e.index;
    Say(powerTxt, e.powerTxt);
    Say(zoomTxt, e.zoomTxt);
    Say(capacityTxt, e.capacityTxt);
    Say(infraredTxt, e.infraredTxt);
}

void WeaponsPanel::OnEnable() { Refresh(); }

// Clears every marker and button first, so with no controller, or no entry for the selected
// weapon, no action is left showing.
void WeaponsPanel::Refresh() {
    const Controller* c = Controller::Instance();
    HideActions();
    for (const Ref<WeaponsPanelWeapon>& r : weapons) {
        if (WeaponsPanelWeapon* w = r.get()) {
            SetShown(w->equipped, false);
            SetShown(w->Selected, false);
        }
    }
    if (!c) return;
    // Has to run before the loop below, because Display copies the strings that ReadStats writes.
    for (const Ref<WeaponsPanelWeapon>& r : weapons)
        if (WeaponsPanelWeapon* w = r.get()) w->ReadStats();
    for (const Ref<WeaponsPanelWeapon>& r : weapons) {
        WeaponsPanelWeapon* w = r.get();
        if (!w || w->index != c->SelectedWeapon()) continue;
        SetShown(w->equipped, true);
        SetShown(w->Selected, true);
        Display(*w);
        SetShown(weaponEquippedButton, true);
        break;
    }
}

void WeaponsPanel::OnClickWeapon(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(0);
    Controller* c = Controller::Instance();
    if (!c) return;
    HideActions();
    for (const Ref<WeaponsPanelWeapon>& r : weapons) {
        if (WeaponsPanelWeapon* w = r.get()) {
            SetShown(w->Selected, false);
            // The equipped marker follows the stored selection, not the tap, so looking at another
            // rifle leaves it where it was.
            SetShown(w->equipped, w->index == c->SelectedWeapon());
        }
    }
    for (const Ref<WeaponsPanelWeapon>& r : weapons) {
        WeaponsPanelWeapon* w = r.get();
        if (!w || w->index != index) continue;
        SetShown(w->Selected, true);
        Display(*w);
        const Weapon* weapon = Find(*c, index);
        // The order decides: an owned rifle can be equipped even when it lies beyond the
        // progression. For unowned ones with a progression of 3, ID 4 gets the buy button (3 + 1 <
        // 4 is false) and ID 5 the locked one.
        if (index == c->SelectedWeapon()) SetShown(weaponEquippedButton, true);
        else if (weapon && weapon->IsPurchased()) SetShown(weaponEquipButton, true);
        else if (c->Progression() + 1 < index) SetShown(weaponLockedButton, true);
        else SetShown(weaponBuyButton, true);
        break;
    }
}

// Reads each button's own active flag, so the buttons must be switched only through HideActions
// and the one SetShown that follows it.
WeaponsPanel::Action WeaponsPanel::Shown() const {
    if (IsShown(weaponEquippedButton)) return Action::Equipped;
    if (IsShown(weaponLockedButton)) return Action::Locked;
    if (IsShown(weaponEquipButton)) return Action::Equip;
    if (IsShown(weaponBuyButton)) return Action::Unlock;
    return Action::None;
}

void WeaponsPanel::OnButtonClick() {
    Controller* c = Controller::Instance();
    if (!c) return;
    switch (Shown()) {
    case Action::Equip:
        c->SetSelectedWeapon(currentIndex);
        Refresh();
        break;
    case Action::Unlock: {
        // Copied because the player may tap another rifle before the video's outcome arrives; the
        // reward must go to the rifle it was asked for.
        const int id = currentIndex;
        const Ref<WeaponsPanel> self(this);
        c->RewardedVideo(
            [id, self](bool paid) {
                // Controller and weapon are looked up afresh when the outcome arrives, and the
                // panel is needed only for the redraw, so the unlock is stored even if the panel
                // is gone.
                Controller* ctl = Controller::Instance();
                if (!paid || !ctl) return;
                Weapon* w = Find(*ctl, id);
                if (!w) return;
                w->SetIsPurchased(true);
                ctl->VideoEvent("Weapon_" + std::to_string(id) + "_Unlocked");
                ctl->SetSelectedWeapon(id);
                if (WeaponsPanel* p = self.get()) p->Refresh();
            },
            "OnWeaponUnlock");
        break;
    }
    default: break; // equipped or locked: nothing to do
    }
}

} // namespace qm
