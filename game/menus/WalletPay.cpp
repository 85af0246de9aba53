#include "WalletPay.h"

#include <engine/core/Object.h>
#include <game/rewards/detail/Pay.h>

#include "UIScreenHandler.h"

namespace qm::WalletPay {

namespace {

// The rewards' payment: into the profile within the stored range, then shown on the menu's
// wallet while the menu is there.
void Pay(detail::Purse purse, int amount) {
    Ref<MenuWallet> wallet;
    if (UIScreenHandler* h = UIScreenHandler::Instance()) wallet = h;
    detail::Pay(wallet, purse, amount);
}

} // namespace

void AddCash(int amount) { Pay(detail::Purse::Cash, amount); }

void AddGold(int amount) { Pay(detail::Purse::Gold, amount); }

void AddEnergy(int amount) { Pay(detail::Purse::Energy, amount); }

} // namespace qm::WalletPay
