/*
 * Answers whether a card is open or finished in the ground selected on the Controller. getLevelID
 * joins the card's ID and that ground into a key stem, so selecting another ground switches both
 * the progress and the unlock flag. A stored unlock wins over the player's Level; without a
 * Controller, ground and Level count as 0.
 */
#include "Card.h"

#include <algorithm>

#include <engine/prefs/PrefStore.h>

#include "Controller.h"
#include "WrapIndex.h"

namespace qm {

namespace {
int SelectedEnvironment() {
    Controller* c = Controller::Instance();
    return c ? c->selectedEnvironment() : 0;
}
int PlayerLevel() {
    const Controller* c = Controller::Instance();
    return c ? c->Level() : 0;
}
} // namespace

std::string Card::getLevelID() const { return "Card_" + std::to_string(ID) + "_Mission_" + std::to_string(SelectedEnvironment()); }

int Card::Level() const { return PlayerPrefs::GetInt(getLevelID() + "_Level", 0); }

bool Card::IsCompleted() const { return Level() >= TotalLevels; }

int Card::getUnlockedRank() const {
    for (std::size_t i = 0; i < Environments.size(); ++i) {
        if (Environments[i] != SelectedEnvironment()) continue;
        // A card without rank entries is refused when the catalogue loads; stay safe anyway.
        if (UnlockedRank.empty()) return 20;
        // Grounds {0, 2} with ranks {3, 8} and ground 2 selected give i = 1, hence rank 8.
        return UnlockedRank[WrapIndex(static_cast<long long>(i), UnlockedRank.size())];
    }
    return 20;
}

bool Card::IsUnlocked() const {
    if (PlayerPrefs::GetInt(getLevelID() + "_Unlocked", 0) == 1) return true;
    return getUnlockedRank() <= PlayerLevel();
}

void Card::SetIsUnlocked(bool value) { PlayerPrefs::SetInt(getLevelID() + "_Unlocked", value ? 1 : 0); }

bool Card::HasEnvironment(int id) const { return std::find(Environments.begin(), Environments.end(), id) != Environments.end(); }

} // namespace qm
