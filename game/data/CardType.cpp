/*
 * Turns a stored species number into its name by table position, so the table must keep the order
 * of the CardType values.
 */
#include "CardType.h"

#include <array>

namespace qm {

std::string CardTypeName(int id) {
    static constexpr std::array<const char*, kCardTypeCount> names{"Deer",  "Bear",  "Fox",      "Boar", "Lion", "Elephant",
                                                                   "Rhino", "Zebra", "Dinosaur", "Wolf", "Moose"};
    if (id < 0 || id >= kCardTypeCount) return std::to_string(id);
    return names[static_cast<std::size_t>(id)];
}

} // namespace qm
