#pragma once
// A labelled counter of the statistics screen: kills, shots, missions, the longest shot.
// The counters are content (content/Goals.xml); their values are profile values the
// controller reads and writes (Controller::statistics, UpdateStatistic).

#include <string>

#include "RecordType.h"

namespace qm {

struct Statistic {
    /// What a counter counts.
    using Type = RecordType;

    /// One counter, with its stored value.
    struct Item {
        std::string id;          ///< the counter's name in the profile (letters, digits and '_'); never shown
        std::string Title;       ///< row title; also names the row object
        std::string Detail;      ///< description line
        std::string Icon;        ///< sprite name of the row's picture
        float Count = 0;         ///< the value so far (stored); metres for LongestShot
        Type type = Type::Kill;  ///< what it counts
        int species = -1;        ///< the CardType a SpeciesKill counter counts; -1 otherwise
    };
};

} // namespace qm
