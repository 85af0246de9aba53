#pragma once
// A hunted species of the catalogue, with the per-ground profile values that belong to it.

#include <string>
#include <vector>

#include "CardType.h"

namespace qm {

struct Card {
    std::string Name;              ///< display name; also names the species' icon
    int ID = 0;                    ///< CardType value
    int TotalLevels = 0;           ///< levels of this species; IsCompleted compares against it
    int Health = 0;                ///< carried by the file, not read
    int Xp = 0;                    ///< carried by the file, not read
    std::vector<int> Environments; ///< MapID values of the grounds the species is hunted in
    std::vector<int> UnlockedRank; ///< parallel to Environments: player Level from which the card opens there
    std::string Description;       ///< carried by the file, not read

    /// ID as a CardType.
    CardType Type() const { return static_cast<CardType>(ID); }
    /// "Card_<ID>_Mission_<selected ground>": the stem of this card's keys in the selected ground.
    std::string getLevelID() const;
    /// Stored progress of the card in the selected ground (default 0).
    int Level() const;
    /// Level() >= TotalLevels.
    bool IsCompleted() const;
    /// The player Level from which the card opens in the selected ground; 20 when not hunted there.
    int getUnlockedRank() const;
    /// Unlocked explicitly in the selected ground, or the player's Level has reached getUnlockedRank.
    bool IsUnlocked() const;
    /// Stores the explicit unlock flag of the selected ground as 1 or 0.
    void SetIsUnlocked(bool value);
    /// Whether the species is hunted in ground id.
    bool HasEnvironment(int id) const;
};

} // namespace qm
