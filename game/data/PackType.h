#pragma once
// The store offers.

#include <string>

namespace qm {

/// Identity of a store pack; the integer values are the file's.
enum class PackType : int {
    Cash_1 = 0, Cash_2 = 1, Cash_3 = 2, Cash_4 = 3,
    Gold_1 = 4, Gold_2 = 5, Gold_3 = 6, Gold_4 = 7, Gold_5 = 8, Gold_6 = 9,
    Energy_1 = 10, Energy_2 = 11, Energy_3 = 12, Energy_4 = 13,
    RemoveAds = 14, UnlockAllLevel = 15, UnlockAllGuns = 16, UnlockEveryThings = 17
};

/// Number of pack types.
inline constexpr int kPackTypeCount = 18;

/// The member name of a pack type ("Gold_3"); a value outside the enumeration gives its decimal digits.
std::string PackTypeName(int id);

} // namespace qm
