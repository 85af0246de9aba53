/*
 * Runs the SQLite preference store against real files: values of each kind, a writer killed in
 * mid-run, damaged files and a path that cannot be opened, and then the static facade over a store
 * in memory. Where lasting storage is the point, one store writes and another opened on the same
 * path reads, so the values checked come from the file and not from the writer's memory.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <engine/core/Log.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/SqlitePrefStore.h>

#include "PrefsFixture.h"

using namespace qm;
using qm::test::PrefsTest;
namespace fs = std::filesystem;

TEST_F(PrefsTest, ValuesPersistByKindAcrossReopen) {
    {
        SqlitePrefStore s(file);
        ASSERT_TRUE(s.ok());
        s.SetInt("QuillmoorCash", 1200);
        s.SetFloat("Volume", 0.25f);
        s.SetString("Name", "Hunter \"one\"; DROP TABLE prefs;");
        s.SetInt("Gone", 1);
        s.DeleteKey("Gone");
    }
    SqlitePrefStore s(file);
    EXPECT_EQ(s.GetInt("QuillmoorCash"), 1200);
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(s.GetString("Name"), "Hunter \"one\"; DROP TABLE prefs;");
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Volume", 7), 7) << "a key read as another kind gives the default";
    EXPECT_EQ(s.GetString("Missing", "x"), "x");
}

TEST_F(PrefsTest, AValueSurvivesKillRightAfterTheWrite) {
    // The child opens its own store after the fork, and the parent opens one only once the child
    // is gone, because an SQLite connection must not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePrefStore s(file);
        s.SetInt("QuillmoorGold", 77);
        s.SetString("Last", "written");
        ::raise(SIGKILL); // no destructor, no close, no flush
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the child was ended by a signal; a normal exit would not show that the writes
    // survive without a clean close.
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePrefStore s(file);
    EXPECT_EQ(s.GetInt("QuillmoorGold"), 77);
    EXPECT_EQ(s.GetString("Last"), "written");
}

namespace {
// Runs SQL over a plain connection, past the store, and creates the file if there is none. It
// returns void because ASSERT_EQ leaves the function with a bare return.
void Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
} // namespace

TEST_F(PrefsTest, ADamagedStoreIsMovedAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    std::vector<Case> cases = {
        {"garbage", [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x7f'); }},
        {"truncated", [](const std::string& f) {
             { SqlitePrefStore s(f); for (int i = 0; i < 200; ++i) s.SetString(std::string("k").append(std::to_string(i)), std::string(100, 'v')); }
             // The inner block has closed the store by now, so nothing is written after the cut.
             // The 200 values alone come to 20,000 characters, far more than 1500 bytes can hold.
             fs::resize_file(f, 1500);
         }},
        {"foreign table", [](const std::string& f) { Exec(f, "CREATE TABLE prefs (x INTEGER);"); }},
        {"other columns", [](const std::string& f) {
             Exec(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra);"
                     "INSERT INTO prefs VALUES('k1', 0, 1, 2);");
         }},
        {"no prefs table", [](const std::string& f) { Exec(f, "CREATE TABLE scores (k1 INTEGER);"); }},
        {"a trigger", [](const std::string& f) {
             { SqlitePrefStore s(f); s.SetInt("k1", 1); }
             // The table itself is sound here. If the trigger stayed, each inserted row would be
             // wiped at once along with the others.
             Exec(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
         }},
        {"an index that refuses writes", [](const std::string& f) {
             { SqlitePrefStore s(f); s.SetInt("k1", 1); }
             // k1 already holds 1, so under this index another row with the value 1, such as
             // "fresh" below, would conflict with it.
             Exec(f, "CREATE UNIQUE INDEX one_value ON prefs(value);");
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so a file set aside in the case before cannot
        // count for this one. The folder is made again because neither a stream nor SQLite creates
        // missing directories.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(file);
        LogCapture log;
        SqlitePrefStore s(file);
        EXPECT_TRUE(s.ok());
        EXPECT_FALSE(s.HasKey("k1"));
        EXPECT_FALSE(s.movedAside().empty());
        EXPECT_TRUE(fs::exists(s.movedAside()));
        EXPECT_TRUE(log.Contains("moved aside")) << "the player is told what happened";
        s.SetInt("fresh", 1);
        // A second store reads the value while the first is still open, which shows that it
        // reached the new file.
        EXPECT_EQ(SqlitePrefStore(file).GetInt("fresh"), 1);
    }
}

TEST_F(PrefsTest, AnUnusableFolderFallsBackToMemory) {
    fs::create_directories(dir);
    // A regular file stands where a folder is needed, so opening a path below it fails even for
    // root, which folder permissions would not ensure.
    std::ofstream(dir / "blocker") << "x";
    LogCapture log;
    SqlitePrefStore s((dir / "blocker" / "prefs.db").string());
    EXPECT_FALSE(s.ok());
    s.SetInt("a", 3);
    EXPECT_EQ(s.GetInt("a"), 3);
    EXPECT_TRUE(log.Contains("memory"));
}

TEST(PlayerPrefsTest, FacadeUsesTheInstalledStore) {
    auto store = std::make_shared<MemoryPrefStore>();
    PlayerPrefs::Install(store);
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k"), 5);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // The facade is static and would carry this store into later tests in the same process.
    PlayerPrefs::Install(nullptr);
}
