#pragma once
// The store on SQLite, in one file. Values are cached in memory for reads; each write is a
// committed transaction in write-ahead-log mode, so a process killed right after a write
// finds the value on the next start.
//
// A file is set aside as damaged (moved to a side name, with a log line) only when SQLite
// says it is corrupt or not a database, its quick check fails, or its schema is not this
// store's; the store then starts empty. A file that is locked by another program is waited
// for; a full disk, an I/O error, a read-only file or a lock that outlasts the wait never
// cost the file: the store plays on with what it read, keeps unsaved values in memory,
// saves them with the next write that goes through, and reports the problem once.

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_vfs;

namespace qm {

class SqlitePrefStore : public MemoryPrefStore {
public:
    /// Why values did not reach the file.
    enum class SaveProblem {
        DiskFull, ///< no space left on the device
        Locked,   ///< another program holds the file longer than the store waits
        ReadOnly, ///< the file or its folder cannot be written
        IoError,  ///< the device reported an error
    };
    /// Called once per run, the first time values cannot be saved, with a short detail.
    using SaveProblemHandler = std::function<void(SaveProblem problem, const std::string& detail)>;

    struct Options {
        int openWaitMs = 3000; ///< how long opening waits for another program's lock, ms
        int writeWaitMs = 250; ///< how long one write waits for a lock, ms
        const char* vfs = nullptr; ///< the SQLite VFS by name (tests inject faults); nullptr: the default
    };

    /// Opens (or creates) the store at path, creating its folder. If the file cannot be
    /// used at all, the store works in memory and ok() is false.
    explicit SqlitePrefStore(std::string path);
    SqlitePrefStore(std::string path, Options options);
    /// Tries once more to save what is unsaved, then closes the file.
    ~SqlitePrefStore() override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    /// Sets who hears of the first save problem (the app shows the player a message). A
    /// problem met before, while opening, is reported to it at once.
    void OnSaveProblem(SaveProblemHandler handler);

    /// True when the store has its file open (values are saved, or will be once it can).
    bool ok() const { return db_ != nullptr; }
    /// True while every value in memory is also in the file.
    bool saved() const { return db_ != nullptr && unsaved_.empty() && !clearPending_; }
    /// Where a damaged file was moved, or empty.
    const std::string& movedAside() const { return movedAside_; }
    const std::string& path() const { return path_; }

    /// The store file in a profile folder.
    static std::string FileIn(const std::string& folder);
    /// The user's data folder for an application: $XDG_DATA_HOME/<app>, else
    /// ~/.local/share/<app>.
    static std::string DefaultFolder(std::string_view app);

private:
    // What went wrong with the file, by what it means for the player's data.
    enum class Fault { None, Busy, Damaged, Unwritable };
    struct Attempt {
        Fault fault = Fault::None;
        int code = 0;     // the SQLite result code behind the fault
        std::string why;  // for the log
        bool read = false; // every stored value is in memory
    };

    Attempt TryOpen();
    bool CheckSchema(Attempt& a, bool& empty);
    bool Load(Attempt& a);
    int Prepare();
    void Close();
    bool MoveAside(const std::string& why);
    void Save(std::string_view key);
    bool Flush();
    void Report(int code, const std::string& detail);
    static Fault Classify(int code);

    std::string path_;
    Options options_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::set<std::string, std::less<>> unsaved_; // keys whose value (or absence) is not in the file yet
    bool clearPending_ = false;                  // a DeleteAll has not reached the file yet
    bool failing_ = false;                       // the last write failed
    bool reported_ = false;
    SaveProblemHandler handler_;
    std::optional<std::pair<SaveProblem, std::string>> pendingReport_;
};

} // namespace qm
