#pragma once
// The store on SQLite, in one file. Values are cached in memory for reads; each write is a
// committed transaction in write-ahead-log mode, so a process killed right after a write
// finds the value on the next start. A damaged or unreadable file is moved aside with a
// log line and the store starts empty; it never crashes on it.

#include <string>

#include "MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class SqlitePrefStore : public MemoryPrefStore {
public:
    /// Opens (or creates) the store at path, creating its folder. If the file cannot be
    /// used at all, the store works in memory and ok() is false.
    explicit SqlitePrefStore(std::string path);
    ~SqlitePrefStore() override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    /// True when values are written to the file.
    bool ok() const { return db_ != nullptr; }
    /// Where a damaged file was moved, or empty.
    const std::string& movedAside() const { return movedAside_; }
    const std::string& path() const { return path_; }

    /// The store file in a profile folder.
    static std::string FileIn(const std::string& folder);
    /// The user's data folder for an application: $XDG_DATA_HOME/<app>, else
    /// ~/.local/share/<app>.
    static std::string DefaultFolder(std::string_view app);

private:
    bool Open(std::string* why);
    bool Load(std::string* why);
    void Close();
    void Write(std::string_view key, const Value& v);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace qm
