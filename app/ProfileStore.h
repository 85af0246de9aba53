#pragma once
// The player's persistent store in a profile folder.

#include <memory>
#include <string>

#include <engine/prefs/PrefStore.h>
#include <engine/prefs/SqlitePrefStore.h>

namespace qm::app {

/// The player's store: the file itself, and what the game installs (the same store on the
/// desktop; in the browser a store that copies every write to the page's lasting storage).
struct ProfileStore {
    std::shared_ptr<SqlitePrefStore> file;
    std::shared_ptr<PrefStore> store;
};

/// Opens the store in folder (created when missing).
ProfileStore OpenProfileStore(const std::string& folder);

} // namespace qm::app
