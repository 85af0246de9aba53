#pragma once
// A goal of the achievements screen: a count of something done in play, the count needed,
// and a reward in gold that collecting the finished goal grants once. The goals are content
// (content/Goals.xml); the counts and the collected marks are profile values the controller
// reads and writes (Controller::achievements, UpdateAchievement, CollectAchievement).

#include <string>

#include "RecordType.h"

namespace qm {

struct Achievement {
    /// What a goal counts.
    using Type = RecordType;

    /// One goal, with the player's progress as stored.
    struct Item {
        std::string id;          ///< the goal's name in the profile (letters, digits and '_'); never shown
        std::string Title;       ///< row title; also names the row object
        std::string Detail;      ///< description line
        std::string Icon;        ///< sprite name of the row's picture ("MenuArt/Crosshair", "CardIcons/Deer")
        int CurrentCount = 0;    ///< progress so far (stored)
        int MaxCount = 1;        ///< progress needed, 1 or more
        int reward = 1;          ///< gold granted once when the finished goal is collected
        Type type = Type::Kill;  ///< what it counts
        int species = -1;        ///< the CardType a SpeciesKill goal counts; -1 otherwise
        bool IsCollected = false; ///< the player has collected it (stored)

        /// The goal is reached (and may be collected unless it already was).
        bool IsComplete() const { return CurrentCount >= MaxCount; }
    };
};

} // namespace qm
