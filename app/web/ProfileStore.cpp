// In the browser the profile folder is in memory, mirrored to IndexedDB by the page: every
// write to the store asks the page to copy the folder out (profile.js).
#include "../ProfileStore.h"

#include <emscripten.h>

#include <engine/prefs/SqlitePrefStore.h>

namespace qm::app {
namespace {

// Wraps the SQLite store: reads pass straight through, and each write changes the store first and
// then calls Sync, so the copy the page takes already holds the new value.
class SyncedPrefStore final : public PrefStore {
public:
    explicit SyncedPrefStore(std::shared_ptr<SqlitePrefStore> store) : store_(std::move(store)) {}

    int GetInt(std::string_view key, int fallback) const override { return store_->GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return store_->GetFloat(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return store_->GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
    void SetInt(std::string_view key, int value) override {
        store_->SetInt(key, value);
        Sync();
    }
    void SetFloat(std::string_view key, float value) override {
        store_->SetFloat(key, value);
        Sync();
    }
    void SetString(std::string_view key, std::string_view value) override {
        store_->SetString(key, value);
        Sync();
    }
    // Syncs even when the key was absent, since the outcome of the delete is not looked at.
    void DeleteKey(std::string_view key) override {
        store_->DeleteKey(key);
        Sync();
    }
    void DeleteAll() override {
        store_->DeleteAll();
        Sync();
    }

private:
    // Without the page's hook this does nothing, and the change stays in the in-memory folder.
    static void Sync() {
        EM_ASM({ if (Module.qmSyncProfile) Module.qmSyncProfile(); });
    }

    std::shared_ptr<SqlitePrefStore> store_;
};

} // namespace

// Both members share one SQLite object. Writes through store reach the page, while writes made
// directly on file skip Sync.
ProfileStore OpenProfileStore(const std::string& folder) {
    auto file = std::make_shared<SqlitePrefStore>(SqlitePrefStore::FileIn(folder));
    return {file, std::make_shared<SyncedPrefStore>(file)};
}

} // namespace qm::app
