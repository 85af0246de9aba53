/*
 * Keeps one weapon on display and sends list taps and purchases through the same refresh. Show
 * stores the weapon's ID in currentWeapon, fills the details and hands it to the 3D model; the Buy
 * and Upgrade handlers find it again by that ID, change it and call UpdateDetail, which also makes
 * an owned weapon the selected one. Instance is set in Start, so the first OnEnable does nothing
 * and later ones go through Reopen. Zoom changes share swipeTime, which can make a zoom-out wait
 * and come back through SwipeOut. An upgrade switches the drag off until UpgradeCircleEnd.
 */
#include "InventoryUI.h"

#include <string>
#include <utility>

#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Time.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "DialogBox.h"
#include "InventoryDrag.h"
#include "InventoryModel.h"
#include "InventoryUpgradeUI.h"
#include "MenuIcons.h"
#include "WalletPay.h"
#include "UIScreenHandler.h"
#include "ZoomAside.h"

namespace qm {

namespace {

Ref<InventoryUI>& InstanceRef() {
    static Ref<InventoryUI> instance;
    return instance;
}

void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

void ShowButton(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().SetActive(on);
}

GameObject* Child(const Ref<GameObject>& entry, std::size_t i) {
    const GameObject* e = entry.get();
    Transform* t = e ? e->transform().GetChild(i) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The weapon with exactly that ID, or nullptr (the list shows only what the catalogue has).
Weapon* Find(Controller& c, int id) {
    // Hands out the address of the catalogue's own element, not a copy, so a purchase or level set
    // through it changes the catalogue.
    for (Weapon& w : c.data.Weapons)
        if (w.ID == id) return &w;
    return nullptr;
}

void OnTap(const Ref<Button>& button, Ref<InventoryUI> ui, void (InventoryUI::*act)()) {
    Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([ui, act] {
        if (InventoryUI* u = ui.get()) (u->*act)();
    });
}

} // namespace

InventoryUI* InventoryUI::Instance() { return InstanceRef().get(); }

std::shared_ptr<AnimatorController> InventoryUI::Animation() { return ZoomAside::Animation(); }

const Weapon* InventoryUI::CurrentWeapon() const {
    Controller* c = Controller::Instance();
    return c && currentWeapon >= 0 ? Find(*c, currentWeapon) : nullptr;
}

// The name bound here must match the string OnSwipe passes to Invoke and CancelInvoke.
void InventoryUI::Awake() { Bind("SwipeOut", [this] { SwipeOut(); }); }

void InventoryUI::Start() {
    InstanceRef() = Ref<InventoryUI>(this);
    if (!drag) drag = GetComponentInChildren<InventoryDrag>(true);
    if (!swipe) swipe = GetComponent<AudioSource>();
    const Ref<InventoryUI> self(this);
    OnTap(Buy, self, &InventoryUI::OnBuyButton);
    OnTap(Next, self, &InventoryUI::OnNextButton);
    OnTap(Upgrade, self, &InventoryUI::OnUpgradeButton);
    OnTap(Swipe, self, &InventoryUI::OnSwipwButton);
    SetWeapon();
    if (const Controller* c = Controller::Instance(); c && c->Energy() <= 0) OfferEnergy();
}

void InventoryUI::OnEnable() {
    if (Instance() == this) Reopen(); // the first enable comes before the opening
}

void InventoryUI::Reopen() {
    // A rifle equipped, bought or unlocked on another screen shows as it is now.
    SetWeapon();
    OnSwipe(false);
    if (InventoryModel* m = ivModel.get()) m->CurrentModel(true);
}

void InventoryUI::OnDestroy() {
    // Checked so that an old screen destroyed after a new one has started doesn't clear the new
    // one's entry.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

// Showing ------------------------------------------------------------------------------------

void InventoryUI::SetWeapon() {
    Controller* c = Controller::Instance();
    if (!c) return;
    for (std::size_t i = 0; i < WeaponList.size(); ++i) {
        // Entry 0 is ID 2, entry 3 is ID 5. An ID absent from the catalogue hides its entry but
        // keeps its place, so later entries still match their IDs.
        const Weapon* w = Find(*c, static_cast<int>(i) + kFirstWeapon);
        SetShown(WeaponList[i], w != nullptr);
        if (!w) continue;
        if (GameObject* marker = Child(WeaponList[i], 0)) marker->SetActive(false);
        if (GameObject* icon = Child(WeaponList[i], 1))
            if (auto* img = icon->GetComponent<Image>()) img->SetSprite(MenuIcons::Weapon(w->ID));
        if (GameObject* name = Child(WeaponList[i], 2))
            if (auto* t = name->GetComponent<Text>()) t->SetText(w->Name);
    }
    Show(c->SelectedWeapon());
}

void InventoryUI::ShowEntries() {
    Controller* c = Controller::Instance();
    if (!c) return;
    for (std::size_t i = 0; i < WeaponList.size(); ++i) {
        const Weapon* w = Find(*c, static_cast<int>(i) + kFirstWeapon);
        if (GameObject* lock = Child(WeaponList[i], 3)) lock->SetActive(w && !w->IsPurchased());
    }
}

void InventoryUI::Show(int ID) {
    Controller* c = Controller::Instance();
    if (!c) return;
    for (std::size_t i = 0; i < WeaponList.size(); ++i)
        if (GameObject* marker = Child(WeaponList[i], 0)) marker->SetActive(ID == static_cast<int>(i) + kFirstWeapon);
    gameObject().SetActive(true);
    // currentWeapon takes the ID of the weapon GetWeapon returns, while the marker above and the
    // model's index below come from the requested ID: for 5 the index is 3.
    currentWeapon = c->GetWeapon(static_cast<WeaponType>(ID)).ID;
    UpdateDetail(false);
    if (InventoryModel* m = ivModel.get()) m->ShowWeapon(currentWeapon, ID - kFirstWeapon);
}

void InventoryUI::UpdateDetail(bool isUpgrade) {
    Controller* c = Controller::Instance();
    const Weapon* w = CurrentWeapon();
    if (!c || !w) return;
    if (Text* t = Name.get()) t->SetText(w->Name);
    if (Text* t = Type.get()) t->SetText("Primary");
    if (Text* t = UpgradeLevel.get()) t->SetText(std::to_string(w->UpgradeLevel() + 1));
    if (Text* t = UpgradeStatus.get()) t->SetText(w->UpgradeStatus());
    if (Text* t = Price.get()) t->SetText(Controller::GetArrangeAmount(std::to_string(w->Price)));

    const bool owned = w->IsPurchased();
    ShowButton(Upgrade, owned);
    if (Button* b = Upgrade.get()) b->SetInteractable(w->HasUpgrade());
    if (Text* t = UpgradePrice.get())
        t->SetText(w->HasUpgrade() ? Controller::GetArrangeAmount(std::to_string(w->NextUpgrade().Price)) : "MAX");
    ShowButton(Buy, !owned);
    ShowButton(Next, owned);
    if (Text* t = Price.get())
        if (Transform* tag = t->transform().parent()) tag->gameObject().SetActive(!owned);

    const WeaponUpgrade& now = w->CurrentUpgrade();
    const WeaponUpgrade& next = w->NextUpgrade();
    const auto row = [&](const Ref<InventoryUpgradeUI>& r, float WeaponUpgrade::*stat) {
        // Value and gain go apart: a current stat of 10 and a next one of 12.5 give 10 and 2.5.
        // After an upgrade the level has already risen, so the row gets the new value and the gain
        // of the following rung.
        if (InventoryUpgradeUI* u = r.get()) u->Show(now.*stat, next.*stat - now.*stat, owned, isUpgrade);
    };
    row(Power, &WeaponUpgrade::Power);
    row(Zoom, &WeaponUpgrade::Zoom);
    row(Stability, &WeaponUpgrade::Accuracy);
    row(Clip, &WeaponUpgrade::ClipSize);
    row(Infrared, &WeaponUpgrade::InfraredTime);
    // Browsing is enough to select: an owned weapon becomes the selection SetWeapon reads on the
    // next opening, while one not owned leaves the selection alone.
    if (owned) c->SetSelectedWeapon(w->ID);
    ShowEntries();
}

// Buying and upgrading -----------------------------------------------------------------------

void InventoryUI::LowCash() {
    static const char* kTitle = "NOT ENOUGH CASH !";
    static const char* kMessage = "You are low on cash. But Don't Worry watch video for Free <color=\"green\">500</color> Cash";
    UIScreenHandler* h = UIScreenHandler::Instance();
    if (DialogBox* box = h ? h->NotEnoughCash.get() : nullptr) box->Show(kTitle, kMessage, "Watch Video AD", {}, false);
    else if (const Controller* c = Controller::Instance()) c->ShowDialog(kTitle, kMessage, "Watch Video AD", {}, false);
}

void InventoryUI::OnBuyButton() {
    OnClickSound(0);
    Controller* c = Controller::Instance();
    Weapon* w = c && currentWeapon >= 0 ? Find(*c, currentWeapon) : nullptr;
    if (!w || w->IsPurchased()) return;
    if (c->Cash() < w->Price) {
        LowCash();
        return;
    }
    w->SetIsPurchased(true);
    WalletPay::AddCash(-w->Price);
    // Needs the ownership set above: it reads IsPurchased to swap Buy for Upgrade and Next and to
    // select the weapon.
    UpdateDetail(false);
    OnSwipe(true);
    OnSwipe(false); // a brief zoom-in: the zoom-out waits out the guard
    OnClickSound(4);
    c->ShowDialog("Congratulation !", "You have successfully Purchase Weapon and your Weapon is Selected Lets Play the Mission",
                  "CLAIM", {}, false);
}

void InventoryUI::OnUpgradeButton() {
    Controller* c = Controller::Instance();
    Weapon* w = c && currentWeapon >= 0 ? Find(*c, currentWeapon) : nullptr;
    if (!w || !w->IsPurchased() || !w->HasUpgrade()) return; // the top rung has nothing to buy
    const WeaponUpgrade next = w->NextUpgrade();
    if (c->Cash() < next.Price) {
        LowCash();
        return;
    }
    c->SetCash(c->Cash() - next.Price);
    if (InventoryModel* m = ivModel.get()) m->OnUpgrade(next.ID);
    // Dragging stays off until UpgradeCircleEnd; nothing else in this class turns it back on.
    if (InventoryDrag* d = drag.get()) d->SetEnabled(false);
    // Must come before UpdateDetail(true), which would otherwise flash the rows with the old
    // rung's values.
    w->SetUpgradeLevel(w->UpgradeLevel() + 1);
    OnSwipe(true);
    UpdateDetail(true);
    OnClickSound(4);
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->UpdateEeconomy(1);
    // A second upgrade within the effect's time starts it over: stopping the old sequence hides
    // the effect before the new wait begins.
    if (levelUp_.IsRunning()) StopSequence(levelUp_);
    if (isActiveAndEnabled()) levelUp_ = StartSequence(LevelUp());
}

Sequence InventoryUI::LevelUp() {
    // Lives in the sequence's frame, so its destructor hides the effect both at the normal end and
    // when the sequence is stopped midway. Left alone, the effect shows from 1.95 to 2.95 seconds
    // after the tap.
    struct Off {
        Ref<GameObject> effect;
        ~Off() { SetShown(effect, false); }
    } off{LevelEffect};
    co_await Wait(kLevelEffectAt);
    SetShown(LevelEffect, true);
    co_await Wait(kLevelEffectSeconds);
}

void InventoryUI::UpgradeCircleEnd() {
    if (InventoryDrag* d = drag.get()) d->SetEnabled(true);
    OnSwipe(false);
}

// Energy and the mission ---------------------------------------------------------------------

void InventoryUI::OfferEnergy() {
    const Controller* c = Controller::Instance();
    if (!c) return;
    c->ShowDialog(
        "Low Energy!", "Your Energy Is Low : Watch Video Ads to Upgrade Energy or Purchase from Store", "Watch Video",
        [](bool watch) {
            Controller* ctl = Controller::Instance();
            if (!ctl) return;
            if (!watch) {
                if (UIScreenHandler* h = UIScreenHandler::Instance()) h->SetScreen(UIScreenHandler::ScreenType::Store);
                return;
            }
            ctl->RewardedVideo(
                [](bool paid) {
                    if (paid) WalletPay::AddEnergy(kVideoEnergy);
                },
                "LowEnergy");
        },
        false);
}

void InventoryUI::OnNextButton() {
    const Controller* c = Controller::Instance();
    UIScreenHandler* h = UIScreenHandler::Instance();
    // A missing Controller or handler ends the tap with click 1; the offer follows only when
    // energy is known to be 0 or less.
    if (!c || !h || c->Energy() <= 0) {
        OnClickSound(1);
        if (c && c->Energy() <= 0) OfferEnergy();
        return;
    }
    h->UseEnergy();
    h->OnLoadingButton(); // its own confirm click
}

// Zoom and turn ------------------------------------------------------------------------------

void InventoryUI::OnSwipe(bool zoom) {
    const float now = Time::time();
    // A zoom-in passes at once and restarts the guard. With one at 10.0, swipeTime becomes 10.3,
    // so a zoom-out asked for at 10.1 is put off in steps of 0.1 s until game time reaches 10.3.
    if (now >= swipeTime || zoom) {
        if (Animator* a = GetComponent<Animator>()) a->SetBool("Zoom", zoom);
        if (InventoryModel* m = ivModel.get()) m->OnDrag(zoom);
        swipeTime = now + kSwipeGuard;
        return;
    }
    // Dropping the pending call first keeps at most one SwipeOut waiting, however many zoom-outs
    // are asked for.
    CancelInvoke("SwipeOut");
    Invoke("SwipeOut", kSwipeRetry);
}

// The argument's type picks the overload: a bool zooms, a float turns. An int or double is
// ambiguous and doesn't compile, so write 0.f rather than 0.
void InventoryUI::OnSwipe(float dx) {
    if (InventoryModel* m = ivModel.get()) m->OnDrag(dx);
    // Repeated calls leave a sound that is still playing to finish instead of starting it anew.
    // Mute is set at each start, so a changed switch takes effect with the next one.
    if (AudioSource* s = swipe.get(); s && !s->isPlaying()) {
        const Controller* c = Controller::Instance();
        s->mute = c && !c->SoundEffect(); // the sound-effects switch holds here too
        s->Play();
    }
}

void InventoryUI::OnSwipwButton() {
    OnClickSound(0);
    OnSwipe(true);
}

void InventoryUI::SwipeOut() {
    OnClickSound(0);
    OnSwipe(false);
}

void InventoryUI::OnClickSound(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(index);
}

} // namespace qm
