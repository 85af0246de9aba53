/*
 * Reads are answered from the map in memory; the file is read while opening and after that only
 * written. Opening runs through TryOpen, which checks the schema, loads the rows and prepares the
 * statements, and the constructor decides by the resulting fault whether to wait, set the file
 * aside or go on in memory. A setter changes the map first, then notes the key in unsaved_ and
 * calls Flush, which writes whatever the map holds for the noted keys. A failed write leaves the
 * notes in place, so the next Flush carries them along.
 */
#include "SqlitePrefStore.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include <sqlite3.h>

#include <engine/core/Log.h>

namespace qm {
namespace fs = std::filesystem;

namespace {
// These numbers are stored in the kind column, so changing one would make existing rows load as
// another kind or be ignored.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// The one table; SQLite keeps this text (without "IF NOT EXISTS") as the table's schema.
constexpr const char* kCreate =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// Must name the same columns as kCreate: a table made from this text is compared with kCreate at
// the next opening, and a difference counts as damage.
constexpr const char* kCreateIfMissing =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::string Stamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Schema text compared without regard to spacing or case.
std::string Squeeze(std::string_view sql) {
    std::string out;
    for (char c : sql) {
        // The casts to unsigned char are needed because isspace and tolower are undefined for
        // negative char values.
        if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Null for an SQL NULL, so callers test it. The pointer belongs to the statement and is good only
// until the next step, reset or finalize.
const char* Text(sqlite3_stmt* s, int column) { return reinterpret_cast<const char*>(sqlite3_column_text(s, column)); }

} // namespace

std::string SqlitePrefStore::FileIn(const std::string& folder) { return (fs::path(folder) / "prefs.db").string(); }

std::string SqlitePrefStore::DefaultFolder(std::string_view app) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / app).string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / app).string();
    }
    // With neither variable usable, the system's temporary folder is the last resort.
    return (fs::temp_directory_path() / app).string();
}

SqlitePrefStore::SqlitePrefStore(std::string path) : SqlitePrefStore(std::move(path), Options{}) {}

SqlitePrefStore::SqlitePrefStore(std::string path, Options options) : path_(std::move(path)), options_(options) {
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    // A failure here is not examined: if the folder is really missing, opening the file fails next
    // and carries the reason.
    if (!folder.empty()) fs::create_directories(folder, ec);

    // Another program's lock is waited for, in short steps, up to the open wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.openWaitMs);
    Attempt a = TryOpen();
    // Busy with a.read set does not loop: the values are already in memory, and Flush finishes the
    // setup later. The first attempt comes before the deadline is tested, so a wait of 0 ms still
    // tries once.
    while (a.fault == Fault::Busy && !a.read && std::chrono::steady_clock::now() < deadline) {
        // TryOpen overwrites db_, so the old handle has to be closed before each new attempt.
        Close();
        values_.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        a = TryOpen();
    }

    switch (a.fault) {
    case Fault::None: return;
    case Fault::Damaged:
        Close();
        values_.clear();
        // A false return leaves db_ null, so the store runs in memory and ok() is false. After a
        // successful move there is just one more attempt, on a new file; if that fails too, the
        // code below handles it like any other fault.
        if (!MoveAside(a.why)) return;
        a = TryOpen();
        if (a.fault == Fault::None) return;
        break;
    case Fault::Busy:
    case Fault::Unwritable: break;
    }

    if (a.read) {
        // Everything was read; only saving is in doubt. Keep the file and try again with
        // each write.
        Log::Error("preferences at " + path_ + ": " + a.why);
        // No handler can be set during construction, so this is held in pendingReport_ until
        // OnSaveProblem is called.
        Report(a.code, a.why);
        return;
    }
    // Nothing trustworthy was read. The file stays as it is, untouched for this run, so a
    // profile that could not be read now is whole at the next start.
    Close();
    values_.clear();
    Log::Error("preferences at " + path_ + " cannot be read (" + a.why + "); the file is kept and this run plays in memory");
    Report(a.code, a.why);
}

SqlitePrefStore::~SqlitePrefStore() {
    if (db_ && !saved()) {
        // Closing should not hold up the program's exit, so the default wait of 250 ms is cut to
        // 100. failing_ must be cleared too, or Flush would use a wait of 0.
        options_.writeWaitMs = std::min(options_.writeWaitMs, 100);
        failing_ = false;
        Flush();
    }
    Close();
}

SqlitePrefStore::Fault SqlitePrefStore::Classify(int code) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT,
    // 517, is 2 * 256 + 5, and 5 is SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Fault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Fault::Damaged;
    default: return Fault::Unwritable; // full, I/O, read-only, out of memory...: never the file's fault
    }
}

// The order matters: the schema is checked before any row is read, and a.read is set before the
// steps that need to write, so a failure in those keeps the loaded values. On failure db_ may stay
// open; the constructor decides whether to close it.
SqlitePrefStore::Attempt SqlitePrefStore::TryOpen() {
    Attempt a;
    auto fail = [&](int code, const std::string& what) {
        a.code = code;
        a.fault = Classify(code);
        if (a.fault == Fault::None) a.fault = Fault::Unwritable;
        // db_ is null when SQLite could not even allocate the connection; the text then comes from
        // the code alone.
        a.why = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string(": ") + sqlite3_errstr(code));
        return a;
    };
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   options_.vfs);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    // One lock wait is capped at 500 ms, so that control returns to the constructor's loop, which
    // watches the whole openWaitMs.
    sqlite3_busy_timeout(db_, std::max(0, std::min(options_.openWaitMs, 500)));

    bool empty = false;
    if (!CheckSchema(a, empty)) return a;
    if (empty) {
        if (const int c = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr); c != SQLITE_OK) {
            // A new store that cannot be created: nothing was lost, nothing to read.
            a.read = true;
            return fail(c, "create");
        }
    }
    if (!Load(a)) return a;
    a.read = true;

    // WAL with synchronous=NORMAL: a commit is in the log file when the call returns, so it
    // survives the process being killed; a power cut can lose the last commits but never
    // corrupts the file.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (const int c = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr); c != SQLITE_OK) return fail(c, "setup");
    }
    if (const int c = Prepare(); c != SQLITE_OK) return fail(c, "prepare");
    return a;
}

// Can be called again after a failure: each statement is prepared only if still null, so one that
// succeeded earlier is neither leaked nor replaced. With both present it returns without touching
// the file.
int SqlitePrefStore::Prepare() {
    if (upsert_ && remove_) return SQLITE_OK;
    // The table too, for a new file whose creation failed when it was opened.
    int rc = sqlite3_exec(db_, kCreateIfMissing, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !upsert_)
        rc = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                     "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value",
                                -1, &upsert_, nullptr);
    if (rc == SQLITE_OK && !remove_) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &remove_, nullptr);
    return rc;
}

// Sets empty for a file with no schema objects at all, which TryOpen then fills. A file that has
// objects but no prefs table belongs to something else and is refused. Opening does not read the
// file yet, so content that is not a database first shows up in this query.
bool SqlitePrefStore::CheckSchema(Attempt& a, bool& empty) {
    auto fail = [&](int code, std::string why) {
        a.code = code;
        a.fault = Classify(code);
        // A refused schema comes with SQLITE_OK, which Classify calls None; it is turned into
        // Damaged so that the constructor moves the file aside.
        if (a.fault == Fault::None) a.fault = Fault::Damaged;
        a.why = std::move(why);
        return false;
    };
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &s, nullptr);
    if (rc != SQLITE_OK) return fail(rc, std::string("schema: ") + sqlite3_errmsg(db_));
    bool table = false;
    std::string foreign;
    int objects = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++objects;
        const std::string type = Text(s, 0) ? Text(s, 0) : "";
        const std::string name = Text(s, 1) ? Text(s, 1) : "";
        const std::string on = Text(s, 2) ? Text(s, 2) : "";
        const std::string sql = Text(s, 3) ? Text(s, 3) : "";
        if (type == "table" && name == "prefs") {
            table = true;
            if (Squeeze(sql) != Squeeze(kCreate)) foreign = "the prefs table has other columns";
        } else if (type == "trigger") {
            foreign = "a trigger '" + name + "'";
        } else if (type == "index" && on == "prefs" && name.rfind("sqlite_autoindex_prefs_", 0) != 0) {
            foreign = "an index '" + name + "' on prefs";
        }
        // Other tables and views are left alone: they change nothing this store reads or writes.
    }
    const int done = rc;
    // Copied before finalize, because the message belongs to the connection and later calls may
    // replace it.
    const std::string err = sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    if (done != SQLITE_DONE) return fail(done, "schema: " + err);
    empty = objects == 0;
    if (!empty && !table) foreign = "no prefs table";
    if (!foreign.empty()) return fail(SQLITE_OK, "not this store's schema: " + foreign);
    return true;
}

// Fills values_ with the rows whose kind and stored type agree. A row that does not fit is skipped
// and counted, which is no failure; a failed check or an interrupted read is one.
bool SqlitePrefStore::Load(Attempt& a) {
    auto fail = [&](int code, std::string why) {
        a.code = code;
        a.fault = Classify(code);
        if (a.fault == Fault::None) a.fault = Fault::Damaged;
        a.why = std::move(why);
        return false;
    };
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, std::string("quick check: ") + sqlite3_errmsg(db_));
    rc = sqlite3_step(check);
    // quick_check gives the single row "ok" for a sound file and otherwise describes problems, so
    // the first row is enough.
    const bool healthy = rc == SQLITE_ROW && Text(check, 0) && std::string_view(Text(check, 0)) == "ok";
    const std::string err = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, "quick check: " + err);
    if (!healthy) return fail(SQLITE_CORRUPT, "integrity check failed");

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) return fail(rc, std::string("read: ") + sqlite3_errmsg(db_));
    int odd = 0;
    std::string firstOdd;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const char* k = Text(all, 0);
        if (!k) continue;
        // The type is asked for before the value is fetched, since a conversion by a column call
        // would make it undefined.
        const int type = sqlite3_column_type(all, 2);
        bool used = false;
        switch (sqlite3_column_int64(all, 1)) {
        case kInt:
            // Only a whole number in int range is an int; anything else was not written by us.
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(all, 2);
                if (v >= INT_MIN && v <= INT_MAX) {
                    values_[k] = static_cast<int>(v);
                    used = true;
                }
            }
            break;
        case kFloat:
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                const double v = sqlite3_column_double(all, 2);
                // Tested as a double, because narrowing a value beyond float's range is undefined:
                // 1e39 is skipped here. Infinity and NaN fail isfinite.
                if (std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38) {
                    values_[k] = static_cast<float>(v);
                    used = true;
                }
            }
            break;
        case kString:
            if (type == SQLITE_TEXT) {
                const char* v = Text(all, 2);
                // The byte count gives the length, so a text with a zero byte inside is kept
                // whole.
                values_[k] = std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
                used = true;
            }
            break;
        default: break;
        }
        if (!used && odd++ == 0) firstOdd = k;
    }
    const std::string err2 = sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        // A partly read profile must not pass for a complete one.
        values_.clear();
        return fail(rc, "read: " + err2);
    }
    if (odd > 0) {
        // Reads of those keys give their defaults; the rows stay until the game writes the keys.
        Log::Warning("preferences: " + std::to_string(odd) + " stored value(s) of a wrong kind or range ignored (first: '" +
                     firstOdd + "')");
    }
    return true;
}

void SqlitePrefStore::Close() {
    // Statements go before the connection. Finalizing null does nothing, so this also works after
    // a half-finished opening or a second call.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefStore::MoveAside(const std::string& why) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;
    // Keep the damaged file for inspection and start again with an empty store.
    movedAside_ = path_ + ".damaged-" + Stamp();
    fs::rename(path_, movedAside_, ec);
    // The side files belong to the old database: a leftover log beside a new prefs.db could be
    // taken for its own. They get the same new base name, such as prefs.db.damaged-N-wal, so
    // SQLite can still pair them with the moved file.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::error_code ignore;
        if (fs::exists(path_ + side, ignore)) fs::rename(path_ + side, movedAside_ + side, ignore);
    }
    if (ec) {
        Log::Error("preferences at " + path_ + " are unreadable (" + why + ") and could not be moved aside (" +
                   ec.message() + "); keeping them in memory for this run");
        movedAside_.clear();
        return false;
    }
    Log::Error("preferences at " + path_ + " were damaged (" + why + "); moved aside to " + movedAside_ +
               " and starting with an empty profile");
    return true;
}

void SqlitePrefStore::Report(int code, const std::string& detail) {
    // reported_ is never reset, so later problems stay silent here even when saving worked in
    // between.
    if (reported_) return;
    reported_ = true;
    SaveProblem p = SaveProblem::IoError;
    switch (code & 0xff) {
    case SQLITE_FULL: p = SaveProblem::DiskFull; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: p = SaveProblem::Locked; break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: p = SaveProblem::ReadOnly; break;
    default: break;
    }
    if (handler_) handler_(p, detail);
    else pendingReport_ = std::make_pair(p, detail);
}

void SqlitePrefStore::OnSaveProblem(SaveProblemHandler handler) {
    handler_ = std::move(handler);
    if (handler_ && pendingReport_) {
        auto [p, detail] = *pendingReport_;
        // Cleared before the call, so a handler that calls OnSaveProblem again does not get the
        // same report twice.
        pendingReport_.reset();
        handler_(p, detail);
    }
}

// Returns true when nothing is left to save. With the file locked, SetInt on "a" waits up to 250
// ms and leaves {a}; SetInt on "b" fails at once and leaves {a, b}; once the lock is gone, setting
// "c" writes all three in one transaction.
bool SqlitePrefStore::Flush() {
    if (!db_) return false;
    if (unsaved_.empty() && !clearPending_) return true;
    // Once a write failed, later ones do not wait for a lock again: they queue in memory.
    sqlite3_busy_timeout(db_, failing_ ? 0 : options_.writeWaitMs);
    auto bind = [&](sqlite3_stmt* s, const std::string& key) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, and a reset
        // alone keeps the old bindings.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    };
    auto writeOne = [&](const std::string& key) {
        auto it = values_.find(key);
        // A noted key missing from the map was deleted, so its row goes. Deleting a row that was
        // never stored also ends in SQLITE_DONE.
        if (it == values_.end()) {
            bind(remove_, key);
            const int rc = sqlite3_step(remove_);
            sqlite3_reset(remove_);
            return rc;
        }
        bind(upsert_, key);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            // Float widens to double exactly, so Load gets the same value back.
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(it->second);
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc;
    };

    int rc = Prepare();
    // A finished step gives SQLITE_DONE but exec gives SQLITE_OK; from here on DONE alone means
    // success.
    if (rc == SQLITE_OK) rc = SQLITE_DONE;
    const bool batch = clearPending_ || unsaved_.size() > 1;
    if (rc != SQLITE_DONE) {
        // not even the statements: nothing to write with
    } else if (!batch) {
        // unsaved_ holds exactly one key here, as the empty case has returned or is a batch.
        // Outside a transaction the statement commits by itself.
        rc = writeOne(*unsaved_.begin());
    } else {
        // What piled up goes in one transaction: all of it, or none.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && clearPending_) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = SQLITE_DONE;
        for (auto it = unsaved_.begin(); rc == SQLITE_DONE && it != unsaved_.end(); ++it) rc = writeOne(*it);
        if (rc == SQLITE_DONE) {
            rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = SQLITE_DONE;
        }
        // Some errors make SQLite roll back by itself; autocommit is then on again and a ROLLBACK
        // would only fail.
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_DONE) {
        if (failing_) {
            Log::Info("preferences: saving works again; " + std::to_string(unsaved_.size()) + " value(s) caught up");
        }
        unsaved_.clear();
        clearPending_ = false;
        failing_ = false;
        return true;
    }
    const std::string why = sqlite3_errmsg(db_);
    if (!failing_) {
        Log::Error("preferences: could not save to " + path_ + " (" + why + "); " + std::to_string(unsaved_.size()) +
                   " value(s) kept in memory until saving works again");
    }
    failing_ = true;
    Report(rc, why);
    return false;
}

void SqlitePrefStore::Save(std::string_view key) {
    // The key alone is noted, so repeated writes to one key take one entry and Flush saves its
    // latest value. The map must therefore be changed before this call.
    unsaved_.emplace(key);
    Flush();
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    MemoryPrefStore::SetInt(key, value);
    Save(key);
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    MemoryPrefStore::SetFloat(key, value);
    Save(key);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    MemoryPrefStore::SetString(key, value);
    Save(key);
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    MemoryPrefStore::DeleteKey(key);
    Save(key);
}

void SqlitePrefStore::DeleteAll() {
    MemoryPrefStore::DeleteAll();
    // Keys noted earlier need no write of their own, as the clear covers their rows. Keys set
    // later are noted anew and written after it.
    unsaved_.clear();
    clearPending_ = true;
    Flush();
}

} // namespace qm
