/*
 * Stores a ground's unlock flag under a key containing its name.
 */
#include "Environment.h"

#include <engine/prefs/PrefStore.h>

namespace qm {

void Environment::SetIsUnlocked(bool value) { PlayerPrefs::SetInt("Environment_" + Name + "_Unlocked", value ? 1 : 0); }

} // namespace qm
