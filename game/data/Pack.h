#pragma once
// A store offer of the catalogue.

#include <string>

#include "PackType.h"
#include "PriceType.h"

namespace qm {

struct Pack {
    std::string Name; ///< display name
    int ID = 0;       ///< PackType value
    float Value = 0;  ///< amount granted
    float Price = 0;  ///< cost in the price kind; rewarded videos to watch for an advert pack
    int PriceID = 0;  ///< PriceType value

    /// PriceID as a PriceType.
    qm::PriceType PriceType() const { return static_cast<qm::PriceType>(PriceID); }
    /// ID as a PackType.
    PackType Type() const { return static_cast<PackType>(ID); }
};

} // namespace qm
