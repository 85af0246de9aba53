#pragma once
// A hunting ground of the catalogue.

#include <string>

namespace qm {

struct Environment {
    std::string Name;     ///< display name; also names the ground's map scene and a profile key
    int UnlockedRank = 0; ///< carried by the file, not read

    /// Stores the ground's unlock flag ("Environment_" + Name + "_Unlocked") as 1 or 0.
    void SetIsUnlocked(bool value);
};

} // namespace qm
