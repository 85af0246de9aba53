#include "WalletPay.h"

#include <game/data/Controller.h>

#include "UIScreenHandler.h"

namespace qm::WalletPay {

void AddCash(int amount) {
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->AddCash(amount);
    else if (Controller* c = Controller::Instance()) c->SetCash(c->Cash() + amount);
}

void AddGold(int amount) {
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->AddGold(amount);
    else if (Controller* c = Controller::Instance()) c->SetGold(c->Gold() + amount);
}

void AddEnergy(int amount) {
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->AddEnergy(amount);
    else if (Controller* c = Controller::Instance()) c->SetEnergy(c->Energy() + amount);
}

} // namespace qm::WalletPay
