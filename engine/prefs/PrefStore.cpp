/*
 * Forwards the facade's static calls to one shared store object, so a newly installed store
 * answers from the next call on.
 */
#include "PrefStore.h"

#include "MemoryPrefStore.h"

namespace qm {
namespace {
// Built at first use, so a call made during static initialization of another source file still
// finds a store.
std::shared_ptr<PrefStore>& Installed() {
    static std::shared_ptr<PrefStore> store = std::make_shared<MemoryPrefStore>();
    return store;
}
} // namespace

void PlayerPrefs::Install(std::shared_ptr<PrefStore> store) {
    // Null puts in a fresh, empty memory store, so Store() can dereference without a check.
    Installed() = store ? std::move(store) : std::make_shared<MemoryPrefStore>();
}
// Take the reference anew after Install, which drops this owner of the old store.
PrefStore& PlayerPrefs::Store() { return *Installed(); }

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

} // namespace qm
