#pragma once
// The lists of the achievements and statistics screens, as content: content/Goals.xml.
//
//   <Goals>
//     <Achievement id="Hunter10" title="Hunter" detail="Hunt 10 animals" icon="MenuArt/Paw"
//                  type="Kill" max="10" reward="100"/>
//     <Achievement id="Wolves5" ... type="SpeciesKill" species="Wolf" max="5" reward="150"/>
//     <Statistic id="Kills" title="Animals Hunted" detail="Every animal you brought down"
//                icon="MenuArt/Paw" type="Kill"/>
//   </Goals>
//
// type is a RecordType member name; species a CardType member name (SpeciesKill only, where
// it is required). ids name the profile's keys: letters, digits and '_', unique per list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Achievement.h"
#include "Statistic.h"

namespace qm {

struct Goals {
    std::vector<Achievement::Item> achievements; ///< in screen order, counts at 0
    std::vector<Statistic::Item> statistics;     ///< in screen order, counts at 0

    /// Reads the lists from text; nothing, with error "Goals.xml: achievement 3 'Hunter10':
    /// max 0 is below 1", when the text is not a usable list.
    static std::optional<Goals> Parse(std::string_view xml, std::string& error);
    /// Whether an id may name profile keys: 1..64 letters, digits and '_'.
    static bool IsValidId(std::string_view id);
};

} // namespace qm
