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

using namespace qm;
namespace fs = std::filesystem;

namespace {

struct PrefsTest : ::testing::Test {
    fs::path dir;
    std::string file;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qm-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = SqlitePrefStore::FileIn(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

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
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePrefStore s(file);
    EXPECT_EQ(s.GetInt("QuillmoorGold"), 77);
    EXPECT_EQ(s.GetString("Last"), "written");
}

TEST_F(PrefsTest, ADamagedStoreIsMovedAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    std::vector<Case> cases = {
        {"garbage", [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x7f'); }},
        {"truncated", [](const std::string& f) {
             { SqlitePrefStore s(f); for (int i = 0; i < 200; ++i) s.SetString(std::string("k").append(std::to_string(i)), std::string(100, 'v')); }
             fs::resize_file(f, 1500);
         }},
        {"foreign table", [](const std::string& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (x INTEGER);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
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
        EXPECT_EQ(SqlitePrefStore(file).GetInt("fresh"), 1);
    }
}

TEST_F(PrefsTest, AnUnusableFolderFallsBackToMemory) {
    fs::create_directories(dir);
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
    PlayerPrefs::Install(nullptr);
}
