#include "SqlitePrefStore.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include <engine/core/Log.h>

namespace qm {
namespace fs = std::filesystem;

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

std::string Stamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}
} // namespace

std::string SqlitePrefStore::FileIn(const std::string& folder) { return (fs::path(folder) / "prefs.db").string(); }

std::string SqlitePrefStore::DefaultFolder(std::string_view app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / app).string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / app).string();
    }
    return (fs::temp_directory_path() / app).string();
}

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    std::string why;
    if (Open(&why) && Load(&why)) return;
    Close();
    values_.clear();
    if (fs::exists(path_, ec)) {
        // Keep the damaged file for inspection and start again with an empty store.
        movedAside_ = path_ + ".damaged-" + Stamp();
        fs::rename(path_, movedAside_, ec);
        for (const char* side : {"-wal", "-shm"}) {
            std::error_code ignore;
            if (fs::exists(path_ + side, ignore)) fs::rename(path_ + side, movedAside_ + side, ignore);
        }
        if (ec) {
            Log::Error("preferences at " + path_ + " are unreadable (" + why + ") and could not be moved aside (" +
                       ec.message() + "); keeping them in memory for this run");
            return;
        }
        Log::Error("preferences at " + path_ + " were damaged (" + why + "); moved aside to " + movedAside_ +
                   " and starting with an empty profile");
    }
    std::string again;
    if (!(Open(&again) && Load(&again))) {
        Close();
        values_.clear();
        Log::Error("preferences at " + path_ + " cannot be opened (" + again + "); keeping them in memory for this run");
    }
}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

bool SqlitePrefStore::Open(std::string* why) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        *why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with synchronous=NORMAL: a commit is in the log file when the call returns, so it
    // survives the process being killed; a power cut can lose the last commits but never
    // corrupts the file.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        *why = err ? err : "setup failed";
        sqlite3_free(err);
        return false;
    }
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &remove_, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqlitePrefStore::Load(std::string* why) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!healthy) *why = "integrity check failed";
    sqlite3_finalize(check);
    if (!healthy) return false;

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!k) continue;
        switch (sqlite3_column_int(all, 1)) {
        case kInt: values_[k] = sqlite3_column_int(all, 2); break;
        case kFloat: values_[k] = static_cast<float>(sqlite3_column_double(all, 2)); break;
        default: {
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
            values_[k] = std::string(v ? v : "");
        }
        }
    }
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}

void SqlitePrefStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefStore::Write(std::string_view key, const Value& v) {
    if (!db_) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        Log::Error("preferences: could not save '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    MemoryPrefStore::SetInt(key, value);
    Write(key, Value(value));
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    MemoryPrefStore::SetFloat(key, value);
    Write(key, Value(value));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    MemoryPrefStore::SetString(key, value);
    Write(key, Value(std::string(value)));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    MemoryPrefStore::DeleteKey(key);
    if (!db_) return;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) {
        Log::Error("preferences: could not delete '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(remove_);
}

void SqlitePrefStore::DeleteAll() {
    MemoryPrefStore::DeleteAll();
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
}

} // namespace qm
