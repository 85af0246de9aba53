/*
 * Opens one SQLite store and hands it out as both file and store.
 */
#include "ProfileStore.h"

#include <engine/prefs/SqlitePrefStore.h>

namespace qm::app {

ProfileStore OpenProfileStore(const std::string& folder) {
    auto file = std::make_shared<SqlitePrefStore>(SqlitePrefStore::FileIn(folder));
    return {file, file};
}

} // namespace qm::app
