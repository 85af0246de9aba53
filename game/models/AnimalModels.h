#pragma once
// One model builder per huntable species: parts, hit zones, thermal markers, the health-bar
// point and the clips Idle, Walk, Run, Death, Lunge and Attack.

#include <string>
#include <vector>

#include "game/models/ModelDesc.h"

namespace qm {

/// Species; the values match the catalogue's species enumeration.
enum class AnimalKind { Deer = 0, Bear, Fox, Boar, Lion, Elephant, Rhino, Zebra, Dinosaur, Wolf, Moose };

class AnimalModels {
public:
    /// Number of species.
    static constexpr int kCount = 11;
    /// Builds the model of a species; the same call always gives the same data.
    static ModelDesc Build(AnimalKind kind);
    /// Builds by catalogue value 0..10; other values give the deer and a logged warning.
    static ModelDesc Build(int cardType);
    /// Species name as used for the model ("Deer", "Bear"...).
    static std::string Name(AnimalKind kind);
};

}  // namespace qm
