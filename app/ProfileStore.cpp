#include "ProfileStore.h"

#include <engine/prefs/SqlitePrefStore.h>

namespace qm::app {

std::shared_ptr<PrefStore> OpenProfileStore(const std::string& folder) {
    return std::make_shared<SqlitePrefStore>(SqlitePrefStore::FileIn(folder));
}

} // namespace qm::app
