#pragma once
// Paying a reward: through the menu's wallet when there is one, else straight into the
// profile; amounts stay within the stored range. Nothing without a controller.

#include <engine/core/Object.h>

#include <game/rewards/MenuWallet.h>

namespace qm::detail {

/// What a payment adds to.
enum class Purse { Cash, Gold, Energy };

/// Adds amount (negative: takes) to the purse, shown on the wallet when there is one.
void Pay(const Ref<MenuWallet>& wallet, Purse purse, int amount);
/// Writes the purse to the profile without showing it (the wallet shows it later).
void PayQuietly(Purse purse, int amount);
/// Shows the purse's stored value on the wallet.
void Show(const Ref<MenuWallet>& wallet, Purse purse);

} // namespace qm::detail
