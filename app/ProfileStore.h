#pragma once
// The player's persistent store in a profile folder.

#include <memory>
#include <string>

#include <engine/prefs/PrefStore.h>

namespace qm::app {

/// Opens the store in folder (created when missing). In the browser each write is also
/// copied to the page's lasting storage.
std::shared_ptr<PrefStore> OpenProfileStore(const std::string& folder);

} // namespace qm::app
