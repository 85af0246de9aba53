/*
 * Looks a pack id up by position, so the names must stay in the order of the PackType values; the
 * range test comes before the lookup.
 */
#include "PackType.h"

#include <array>

namespace qm {

std::string PackTypeName(int id) {
    static constexpr std::array<const char*, kPackTypeCount> names{
        "Cash_1", "Cash_2", "Cash_3", "Cash_4", "Gold_1", "Gold_2", "Gold_3", "Gold_4", "Gold_5",
        "Gold_6", "Energy_1", "Energy_2", "Energy_3", "Energy_4", "RemoveAds", "UnlockAllLevel", "UnlockAllGuns",
        "UnlockEveryThings"};
    if (id < 0 || id >= kPackTypeCount) return std::to_string(id);
    return names[static_cast<std::size_t>(id)];
}

} // namespace qm
