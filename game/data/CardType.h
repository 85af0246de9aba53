#pragma once
// The hunted species; the values are stored in the catalogue and the level files.

#include <string>

namespace qm {

/// Species of a card; the integer values are the file's.
enum class CardType : int { Deer = 0, Bear = 1, Fox = 2, Boar = 3, Lion = 4, Elephant = 5, Rhino = 6, Zebra = 7, Dinosaur = 8, Wolf = 9, Moose = 10 };

/// Number of species.
inline constexpr int kCardTypeCount = 11;

/// The member name of a species ("Deer"); a value outside the enumeration gives its decimal digits.
std::string CardTypeName(int id);

} // namespace qm
