/*
 * Changes one of three balances kept by Controller and then has the wallet show it; Pay stores
 * first, so the wallet reads the new balance.
 */
#include "Pay.h"

#include <algorithm>

#include <game/data/Controller.h>
#include <game/data/StoredRange.h>

namespace qm::detail {

namespace {

int Sum(int a, int b) {
    // Added in 64 bits, since two large ints could overflow before the clamp.
    const long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, -kMaxStoredAmount, kMaxStoredAmount));
}

} // namespace

void PayQuietly(Purse purse, int amount) {
    Controller* c = Controller::Instance();
    if (!c) return;
    switch (purse) {
    case Purse::Cash: c->SetCash(Sum(c->Cash(), amount)); break;
    case Purse::Gold: c->SetGold(Sum(c->Gold(), amount)); break;
    case Purse::Energy: c->SetEnergy(Sum(c->Energy(), amount)); break;
    }
}

void Show(const Ref<MenuWallet>& wallet, Purse purse) {
    MenuWallet* w = wallet.get();
    if (!w) return;
    switch (purse) {
    // Adds zero because the amount is already stored; passing it again would count it twice.
    case Purse::Cash: w->AddCash(0); break;
    case Purse::Gold: w->AddGold(0); break;
    case Purse::Energy: w->AddEnergy(0); break;
    }
}

void Pay(const Ref<MenuWallet>& wallet, Purse purse, int amount) {
    PayQuietly(purse, amount);
    Show(wallet, purse);
}

} // namespace qm::detail
