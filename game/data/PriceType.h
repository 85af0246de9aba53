#pragma once
// What a store pack costs.

namespace qm {

/// Price kind of a pack: cash, gold, or a number of rewarded videos.
enum class PriceType : int { Cash = 0, Gold = 1, Ad = 3 };

} // namespace qm
