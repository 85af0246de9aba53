#pragma once
// What the daily rewards and the goals pay through in the menu: the wallet along its top
// bar. Each call changes the profile value and shows it at once; the menu's hub implements
// it and the menu scene's builder hands it to the reward screens. Without a wallet (a screen
// made on its own) the screens pay the profile directly (see detail/Pay.h).

namespace qm {

class MenuWallet {
public:
    virtual ~MenuWallet() = default;
    /// Adds (or with a negative amount takes) cash and shows it; 0 only refreshes it.
    virtual void AddCash(int amount) = 0;
    /// Adds gold and shows it; 0 only refreshes it.
    virtual void AddGold(int amount) = 0;
    /// Adds energy and shows it; 0 only refreshes it.
    virtual void AddEnergy(int amount) = 0;
};

} // namespace qm
