#pragma once
// Paying and granting from the shop's screens: through the menu's wallet while the menu is
// there, so its labels follow; straight into the profile when a late video outcome arrives
// after the menu went, so nothing paid for is lost.

namespace qm::WalletPay {

/// Adds (or with a negative amount takes) cash.
void AddCash(int amount);
/// Adds gold.
void AddGold(int amount);
/// Adds energy.
void AddEnergy(int amount);

} // namespace qm::WalletPay
