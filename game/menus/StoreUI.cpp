/*
 * Binds the catalogue's packs to the store's items and carries out purchases. Start hands each
 * pack to the item at its ID, and Show wires that item's button to OnBuy. From there a cash-priced
 * energy pack is settled on the spot, while an advert pack waits for its video and goes on to
 * StoreUI::OnVideo, which counts it and grants the pack once the count reaches the price. Items
 * remember a pack by its position in the list, not by its ID, and look it up afresh on each use.
 */
#include "StoreUI.h"

#include <game/data/Controller.h>
#include <game/data/NumberText.h>
#include <game/data/Pack.h>
#include <game/sfx/SoundController.h>

#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>

#include "WalletPay.h"
#include "UIScreenHandler.h"

namespace qm {

namespace {

// Positions of the two one-time offers in the catalogue's pack list.
constexpr int kRemoveAdsAt = 12, kAllWeaponsAt = 14;

// Returns nullptr without a controller or for a position outside the list, which covers the -1 of
// an unbound item.
const Pack* PackAt(int index) {
    const Controller* c = Controller::Instance();
    if (!c || index < 0 || index >= static_cast<int>(c->data.Packs.size())) return nullptr;
    return &c->data.Packs[static_cast<std::size_t>(index)];
}

void Click(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(index);
}

// What a completed advert pack grants, its message, and the remaining-count wording.
struct AdPack {
    const char* done;
    const char* more;
};

// Returns false, leaving out untouched, for a pack type that adverts don't earn; OnVideo then
// stops before anything is counted.
bool AdPackOf(PackType type, AdPack& out) {
    const int id = static_cast<int>(type);
    if (id >= 0 && id <= 3) out = {"You have successfully purchased Cash Pack", " more Ads to get Cash Pack"};
    else if (id >= 4 && id <= 9) out = {"You have successfully purchased Gold Pack", " more Ads to get Gold Pack"};
    else if (type == PackType::RemoveAds) out = {"You will not be disturbed with Ads now", " more Ads to Remove Ads"};
    else if (type == PackType::UnlockAllLevel) out = {"You have successfully Unlocked All Levels", " more Ads to Unlock All Levels"};
    else if (type == PackType::UnlockAllGuns) out = {"You have successfully Unlocked All Guns", " more Ads to Unlock All Guns"};
    else if (type == PackType::UnlockEveryThings) out = {"You have successfully Unlocked Everything", " more Ads to Unlock Everything"};
    else return false;
    return true;
}

void Grant(Controller& c, const Pack& p) {
    const int id = p.ID;
    if (id >= 0 && id <= 3) WalletPay::AddCash(static_cast<int>(p.Value));
    else if (id >= 4 && id <= 9) WalletPay::AddGold(static_cast<int>(p.Value));
    else if (p.Type() == PackType::RemoveAds) c.SetIsRemoveAds(true);
    else if (p.Type() == PackType::UnlockAllLevel) c.UnlockLevels();
    else if (p.Type() == PackType::UnlockAllGuns) c.UnlockGuns();
    else if (p.Type() == PackType::UnlockEveryThings) {
        c.SetIsRemoveAds(true);
        c.UnlockGuns();
        c.UnlockLevels();
    }
}

// For an advert pack the price is a number of videos: one watched of a price of 3 reads 1/3.
std::string Progress(const Controller& c, const Pack& p) {
    return std::to_string(c.GetAdCounter(p.Type())) + "/" + NumberText::Shortest(p.Price);
}

} // namespace

// The store ---------------------------------------------------------------------------------

void StoreUI::Start() {
    const Controller* c = Controller::Instance();
    if (!c) return;
    for (std::size_t i = 0; i < c->data.Packs.size(); ++i) {
        const Pack& p = c->data.Packs[i];
        // items is indexed by ID while i is the position in the list, and the two may differ. A
        // pack whose ID has no entry is left out of the store; were two packs to share an ID, the
        // later one would take the item.
        if (p.ID < 0 || p.ID >= static_cast<int>(items.size())) continue;
        StoreItem* item = items[static_cast<std::size_t>(p.ID)].get();
        if (!item) continue;
        item->gameObject().SetName(p.Name);
        item->Show(static_cast<int>(i), Controller::GetArrangeAmount(NumberText::Shortest(p.Price)), p.Value);
    }
}

// Items that Show has not bound yet still have index -1 and are passed over; Show updates them
// itself when it binds them.
void StoreUI::OnEnable() {
    // Back to the list's start: its top, and its left end for a row.
    if (ScrollRect* s = scroll.get()) s->SetNormalizedPosition({0.f, 1.f});
    // Offers granted elsewhere (the hub's remove-ads video) grey out here too.
    for (const Ref<StoreItem>& i : items)
        if (StoreItem* item = i.get(); item && item->index >= 0) item->UpdateInteractable();
}

void StoreUI::ShowPack(int) { Click(0); }

// The new count is stored before it is compared with the price. With a price of 3 and 1 stored,
// this video makes it 2 and the message says 1 more is needed; the next makes it 3, which grants
// the pack and sets the count back to 0.
void StoreUI::OnVideo(int index) {
    Controller* c = Controller::Instance();
    const Pack* p = PackAt(index);
    AdPack words;
    if (!c || !p || !AdPackOf(p->Type(), words)) return;
    const Pack pack = *p;
    const int counter = c->GetAdCounter(pack.Type()) + 1;
    c->SetAdCounter(pack.Type(), counter);
    if (pack.Price <= static_cast<float>(counter)) {
        Grant(*c, pack);
        // Shown last: it replaces any message the grant put in the same box.
        c->ShowDialog("Congratulation !", words.done, "CLAIM", {}, false);
        // Starts the count over, so a pack that can be earned repeatedly needs its full number of
        // videos again.
        c->SetAdCounter(pack.Type(), 0);
    } else {
        c->ShowDialog("Congratulation !",
                      "You just need to watch " + NumberText::Shortest(pack.Price - static_cast<float>(counter)) + words.more,
                      "CLAIM", {}, false);
    }
}

// One pack ----------------------------------------------------------------------------------

const Pack* StoreItem::Bound() const { return PackAt(index); }

void StoreItem::Show(int at, const std::string& priceText, float value) {
    index = at;
    if (Button* b = GetComponent<Button>()) {
        // Clears the button first, so calling Show again doesn't make one tap buy twice. This also
        // drops listeners added elsewhere.
        b->onClick.RemoveAllListeners();
        const Ref<StoreItem> self(this);
        b->onClick.AddListener([self] {
            if (StoreItem* s = self.get()) s->OnBuy();
        });
    }
    const Pack* p = Bound();
    if (Text* t = price.get()) {
        // An advert pack ignores priceText, since its label has to follow the stored count.
        if (p && p->PriceType() == PriceType::Ad) ShowCount();
        else t->SetText(priceText);
    }
    if (Text* t = reward.get()) t->SetText(Controller::GetArrangeAmount(NumberText::Shortest(value)));
    UpdateInteractable();
}

void StoreItem::ShowCount() {
    const Controller* c = Controller::Instance();
    const Pack* p = Bound();
    if (Text* t = price.get(); t && c && p) t->SetText(Progress(*c, *p));
}

void StoreItem::UpdateInteractable() {
    const Controller* c = Controller::Instance();
    Button* b = GetComponent<Button>();
    if (!c || !b) return;
    // These compare positions in the pack list, so reordering the catalogue means changing both
    // constants. Every other item stays tappable.
    const bool granted = (index == kRemoveAdsAt && c->IsRemoveAds()) || (index == kAllWeaponsAt && c->AllGunsUnlockPurchased());
    b->SetInteractable(!granted);
    if (GameObject* d = done.get()) d->SetActive(granted);
}

void StoreItem::OnBuy() {
    Click(5);
    Controller* c = Controller::Instance();
    const Pack* p = Bound();
    if (!c || !p) return;
    switch (p->PriceType()) {
    case PriceType::Ad: {
        // The position is copied and the item held by a Ref, because the video's outcome may come
        // after the item is gone. The count and grant need only the position; the item is used
        // just to redraw its label and state.
        const int at = index;
        const Ref<StoreItem> self(this);
        c->RewardedVideo(
            [at, self](bool paid) {
                // An unpaid outcome leaves the count as it was.
                if (!paid) return;
                StoreUI::OnVideo(at);
                if (StoreItem* s = self.get()) {
                    s->ShowCount();
                    s->UpdateInteractable();
                }
            },
            PackTypeName(p->ID));
        break;
    }
    case PriceType::Cash: {
        // Only the energy packs are sold for cash; a tap on another cash-priced pack just clicks.
        // Cash equal to the price is enough, and with less nothing is taken or said.
        const bool energy = p->ID >= static_cast<int>(PackType::Energy_1) && p->ID <= static_cast<int>(PackType::Energy_4);
        if (energy && p->Price <= static_cast<float>(c->Cash())) {
            WalletPay::AddCash(-static_cast<int>(p->Price));
            WalletPay::AddEnergy(static_cast<int>(p->Value));
        }
        break;
    }
    default: break; // gold-priced packs are not sold
    }
}

} // namespace qm
