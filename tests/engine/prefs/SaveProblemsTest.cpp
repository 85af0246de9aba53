// A healthy profile is never thrown away: a full disk, a failing device, another program's
// lock or hostile stored values keep the file, and what could not be saved is saved later.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <sqlite3.h>

#include <engine/core/Log.h>
#include <engine/prefs/SqlitePrefStore.h>

#include "FaultVfs.h"
#include "PrefsFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Problem = SqlitePrefStore::SaveProblem;

// Thirteen keys of each of the three kinds, as Seed goes round the kinds by i % 3.
constexpr int kKeys = 39;

// A played profile: 39 keys of every kind.
void Seed(const std::string& file) {
    // The tests count on these values: Key0 is 1000 and Key3 is 1003 (ints), Key37 is 0.5 * 37 =
    // 18.5 (a float), Key2 is "v2" (a string). The store closes on return, so the file is complete
    // before a test opens it.
    SqlitePrefStore s(file);
    ASSERT_TRUE(s.ok());
    for (int i = 0; i < kKeys; ++i) {
        const std::string k = std::string("Key").append(std::to_string(i));
        if (i % 3 == 0) s.SetInt(k, 1000 + i);
        else if (i % 3 == 1) s.SetFloat(k, 0.5f * i);
        else s.SetString(k, std::string("v").append(std::to_string(i)));
    }
}

// The keys in the file, read without the store.
int KeysOnDisk(const std::string& file) {
    sqlite3* db = nullptr;
    // Stays -1 if the open or the query fails, which no expected count can match.
    int n = -1;
    // Opened read-only so that looking at a missing file does not create it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "SELECT count(*) FROM prefs", [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            return 0;
        }, &n, nullptr);
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then and it has
    // to be released.
    sqlite3_close(db);
    return n;
}

struct Reports {
    std::vector<Problem> problems;
    SqlitePrefStore::SaveProblemHandler Handler() {
        // The handler holds a pointer to this object, so the Reports must be alive and unmoved
        // whenever the store calls it.
        return [this](Problem p, const std::string&) { problems.push_back(p); };
    }
};

SqlitePrefStore::Options Faulty() {
    // The store looks the VFS up by name, so it must be registered before these options are used.
    // Registering again does nothing.
    FaultVfs::Register();
    SqlitePrefStore::Options o;
    o.vfs = kFaultVfs;
    o.openWaitMs = 300;
    o.writeWaitMs = 50;
    return o;
}

struct SaveProblems : PrefsTest {
    void TearDown() override {
        // The fault codes outlive a test, and an ASSERT that fails leaves the body before its own
        // Heal. Without this, the next test to use the VFS would start on a broken disk.
        FaultVfs::Heal();
        PrefsTest::TearDown();
    }
};

TEST_F(SaveProblems, AFullDiskKeepsTheFileAndCatchesUpWhenSpaceReturns) {
    for (int fault : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(fault == SQLITE_FULL ? "full disk" : "write error");
        fs::remove_all(dir);
        // Seed opens the store with default options and so bypasses the fault VFS; the fault
        // touches only the store under test.
        Seed(file);
        Reports reports;
        LogCapture log;
        {
            SqlitePrefStore s(file, Faulty());
            s.OnSaveProblem(reports.Handler());
            ASSERT_TRUE(s.ok());
            EXPECT_EQ(s.GetInt("Key0"), 1000);
            FaultVfs::WriteFault() = fault;
            // A new key, a changed key and a deleted key, so the catching up is checked for each
            // sort of change. All three fail, yet only one report is expected.
            s.SetInt("QuillmoorCash", 5000);
            s.SetString("Key2", "changed");
            s.DeleteKey("Key3");
            EXPECT_EQ(s.GetInt("QuillmoorCash"), 5000) << "the game plays on with the value";
            EXPECT_FALSE(s.saved());
            ASSERT_EQ(reports.problems.size(), 1u) << "the player is told once";
            EXPECT_EQ(reports.problems[0], fault == SQLITE_FULL ? Problem::DiskFull : Problem::IoError);
            EXPECT_TRUE(s.movedAside().empty());
            EXPECT_EQ(KeysOnDisk(file), kKeys) << "nothing of the file is lost";

            FaultVfs::Heal();
            // Heal does not call the store. The test makes one more write and expects the three
            // waiting changes to reach the file with it.
            s.SetInt("Later", 1);
            EXPECT_TRUE(s.saved());
            EXPECT_TRUE(log.Contains("saving works again"));
        }
        SqlitePrefStore again(file);
        EXPECT_EQ(again.GetInt("QuillmoorCash"), 5000);
        EXPECT_EQ(again.GetString("Key2"), "changed");
        EXPECT_FALSE(again.HasKey("Key3"));
        EXPECT_EQ(again.GetInt("Later"), 1);
        // Key37 was not touched while the disk was failing. 18.5 is exact in binary, so plain
        // equality works.
        EXPECT_EQ(again.GetFloat("Key37"), 18.5f);
        EXPECT_EQ(reports.problems.size(), 1u);
    }
}

TEST_F(SaveProblems, AnUnreadableFileIsKeptForTheNextStart) {
    Seed(file);
    FaultVfs::Register();
    // Set before the store is built, so the fault already hits the reads made while opening.
    FaultVfs::ReadFault() = SQLITE_IOERR_READ;
    LogCapture log;
    {
        SqlitePrefStore s(file, Faulty());
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.movedAside().empty());
        s.SetInt("Key0", 1); // this run only: the file is not written over with what it could not read
        Reports reports;
        s.OnSaveProblem(reports.Handler());
        ASSERT_EQ(reports.problems.size(), 1u) << "a problem met while opening reaches a late handler";
        EXPECT_EQ(reports.problems[0], Problem::IoError);
    }
    EXPECT_TRUE(log.Contains("the file is kept"));
    FaultVfs::Heal();
    SqlitePrefStore next(file);
    // 1000 and not 1 shows that the SetInt of the failed run never got to the file.
    EXPECT_EQ(next.GetInt("Key0"), 1000);
    EXPECT_EQ(KeysOnDisk(file), kKeys);
    // The search covers the whole path, and the folder is named after the test, so the word
    // "damaged" must not appear in this test's name.
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find("damaged"), std::string::npos);
}

// Another process holds the store: a child that locks the file until told to let go.
class Locker {
public:
    // Two pipes keep the processes in step: on "ready" the child says whether it got the lock, on
    // "release" it waits to be told to let go. The constructor returns only after the child's
    // answer, so the lock is in place when the test goes on.
    explicit Locker(const std::string& file, bool readersToo) {
        int ready[2], release[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read, so the
            // exclusive locking mode is needed to shut readers out. BEGIN IMMEDIATE takes only the
            // write lock. The UPDATE writes each row without changing its value, which keeps the
            // key counts and contents as they were.
            const char* lock = readersToo ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind=kind;"
                                          : "BEGIN IMMEDIATE; UPDATE prefs SET kind=kind;";
            const char ok = sqlite3_exec(db, lock, nullptr, nullptr, nullptr) == SQLITE_OK ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            // The child stays blocked in the read below with its transaction open. It then
            // commits, closes and leaves by _exit, so it does not run the test program's own exit
            // steps.
            char c;
            (void)!::read(release[0], &c, 1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        char ok = '0';
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, '1') << "the child holds the lock";
        release_ = release[1];
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(release[0]);
    }
    void Release() {
        // Makes a second call harmless, as when the destructor follows an explicit Release, and
        // covers a fork that failed with -1.
        if (pid_ <= 0) return;
        (void)!::write(release_, "x", 1);
        ::close(release_);
        // Waiting for the child to exit means its locks are gone when Release returns.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    ~Locker() { Release(); }

private:
    pid_t pid_ = 0;
    int release_ = -1;
};

TEST_F(SaveProblems, AStoreLockedByAnotherProcessIsWaitedForThenLeftWhole) {
    Seed(file);
    {
        // Let go within the wait: the store simply waits and reads everything.
        Locker lock(file, true);
        // The store's constructor blocks this thread while it waits, so the release has to come
        // from another one. It comes after 150 ms, well inside the 5000 ms allowed. The thread
        // uses lock by reference and is joined before lock goes out of scope.
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            lock.Release();
        });
        SqlitePrefStore::Options o;
        o.openWaitMs = 5000;
        Reports reports;
        SqlitePrefStore s(file, o);
        s.OnSaveProblem(reports.Handler());
        later.join();
        EXPECT_TRUE(s.ok());
        EXPECT_EQ(s.GetInt("Key3"), 1003);
        EXPECT_TRUE(reports.problems.empty());
    }
    {
        // Held past the wait: nothing is read, nothing moved aside, nothing written.
        Locker lock(file, true);
        SqlitePrefStore::Options o;
        o.openWaitMs = 300;
        LogCapture log;
        Reports reports;
        SqlitePrefStore s(file, o);
        s.OnSaveProblem(reports.Handler());
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.movedAside().empty());
        ASSERT_EQ(reports.problems.size(), 1u);
        EXPECT_EQ(reports.problems[0], Problem::Locked);
        // This store never got to read the file. The value may live in memory only, and must not
        // slip into the file once the lock is released; Key0 is checked for 1000 at the end.
        s.SetInt("Key0", 1);
        lock.Release();
        EXPECT_EQ(KeysOnDisk(file), kKeys);
    }
    SqlitePrefStore next(file);
    EXPECT_EQ(next.GetInt("Key0"), 1000) << "39 keys, all still there";
    EXPECT_EQ(KeysOnDisk(file), kKeys);
}

TEST_F(SaveProblems, AWriteLockHeldElsewhereQueuesWritesUntilItIsReleased) {
    Seed(file);
    SqlitePrefStore::Options o;
    o.writeWaitMs = 50;
    Reports reports;
    SqlitePrefStore s(file, o);
    s.OnSaveProblem(reports.Handler());
    {
        // Only writers are shut out, and the store is already open, so the test is about its
        // writes alone.
        Locker lock(file, false);
        const auto t0 = std::chrono::steady_clock::now();
        s.SetInt("QuillmoorGold", 700);
        // Writing the same key twice checks that the queue ends on the later value, 710.
        s.SetInt("QuillmoorGold", 710);
        s.SetInt("QuillmoorXps", 3);
        // Three writes that each wait their full 50 ms take 150 ms; the limit of two seconds
        // leaves room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << "writes never stall the game";
        ASSERT_EQ(reports.problems.size(), 1u);
        EXPECT_EQ(reports.problems[0], Problem::Locked);
        EXPECT_FALSE(s.saved());
    }
    // Locker's destructor has released the lock at the brace above, so this write can go through
    // and take the queued ones along.
    s.SetInt("QuillmoorEnergy", 9);
    EXPECT_TRUE(s.saved());
    SqlitePrefStore again(file);
    EXPECT_EQ(again.GetInt("QuillmoorGold"), 710);
    EXPECT_EQ(again.GetInt("QuillmoorXps"), 3);
    // 39 seeded keys plus QuillmoorGold, QuillmoorXps and QuillmoorEnergy make 42; the two writes
    // to QuillmoorGold are one row.
    EXPECT_EQ(KeysOnDisk(file), kKeys + 3);
}

TEST_F(SaveProblems, HostileStoredValuesReadAsTheirDefaults) {
    Seed(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The columns are key, kind and value, with kind 0 for int, 1 for float and 2 for string. Some
    // rows would pass if cut to 32 bits: 4294967297 would become 1, and the kind -4294967296 would
    // become 0, an int. 1e300 is too large for a float, and 9e999 is stored as infinity.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('IntText', 0, 'abc');"
                           "INSERT INTO prefs VALUES('IntWide', 0, 4294967297);"
                           "INSERT INTO prefs VALUES('IntReal', 0, 2.5);"
                           "INSERT INTO prefs VALUES('IntNull', 0, NULL);"
                           "INSERT INTO prefs VALUES('FloatText', 1, 'x');"
                           "INSERT INTO prefs VALUES('FloatHuge', 1, 1e300);"
                           "INSERT INTO prefs VALUES('FloatInf', 1, 9e999);"
                           "INSERT INTO prefs VALUES('StringBlob', 2, x'00ff');"
                           "INSERT INTO prefs VALUES('OddKind', 7, 1);"
                           "INSERT INTO prefs VALUES('NegKind', -4294967296, 1);"
                           "INSERT INTO prefs VALUES('FloatWhole', 1, 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SqlitePrefStore s(file);
    for (const char* k : {"IntText", "IntWide", "IntReal", "IntNull", "FloatText", "FloatHuge", "FloatInf", "StringBlob",
                          "OddKind", "NegKind"}) {
        EXPECT_FALSE(s.HasKey(k)) << k;
    }
    EXPECT_EQ(s.GetInt("IntWide", 42), 42);
    EXPECT_EQ(s.GetFloat("FloatWhole"), 3.f);
    EXPECT_EQ(s.GetInt("Key0"), 1000) << "the sound values stay";
    EXPECT_TRUE(s.movedAside().empty());
    // Eleven rows were added and one of them is good: FloatWhole, a whole number in a float row,
    // reads as 3.
    EXPECT_TRUE(log.Contains("10 stored value(s) of a wrong kind or range ignored"));
    s.SetInt("IntWide", 5);
    EXPECT_EQ(SqlitePrefStore(file).GetInt("IntWide"), 5) << "a write replaces the bad row";
}

// The real thing: a 2 MiB tmpfs filled to the last block. Needs a mount namespace of the
// test's own (root, or user namespaces); skipped where the machine allows neither.
TEST_F(SaveProblems, ARealFullDiskOnASmallTmpfs) {
    fs::create_directories(dir / "disk");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Tries a plain mount namespace first, which needs root, and then one inside a new user
        // namespace. Exit code 77 tells the parent to skip. The mount call after it makes mounts
        // private, so the tmpfs does not spread to the rest of the system.
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        const std::string disk = (dir / "disk").string();
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) ::_exit(77);
        const std::string f = SqlitePrefStore::FileIn(disk);
        int step = 1;
        // Ends the child at the first failed check with that check's number as the exit code,
        // since a gtest failure recorded in the child would not reach the parent. A failure in the
        // second check gives 2.
        auto check = [&](bool ok) {
            if (!ok) ::_exit(step);
            ++step;
        };
        bool told = false;
        {
            SqlitePrefStore s(f);
            s.OnSaveProblem([&](Problem p, const std::string&) { told = p == Problem::DiskFull; });
            for (int i = 0; i < kKeys; ++i) s.SetInt("Key" + std::to_string(i), i);
            check(s.saved());
            std::ofstream fill(disk + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Each 4096-byte block is flushed, because the stream's buffer would otherwise hide
            // the moment the disk runs out. The loop ends at the first failed write; 2 MiB holds
            // at most 512 such blocks.
            while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
            }
            // 64 KiB is far more than a few spare bytes in space the store already has, so this
            // write needs new blocks that the disk cannot give.
            s.SetString("Big", std::string(64 * 1024, 'b'));
            s.SetInt("Key0", 500);
            check(!s.saved());
            check(told);
            check(s.GetInt("Key0") == 500);
        }
        {
            // The next start on the still full disk reads the profile and keeps it.
            SqlitePrefStore s(f);
            check(s.GetInt("Key38") == 38 && s.GetInt("Key5") == 5 && s.movedAside().empty());
            // Frees the space while the store is open, so the next write is the first that can
            // succeed.
            fs::remove(disk + "/filler");
            s.SetInt("Key1", 501);
            check(s.saved());
        }
        SqlitePrefStore again(f);
        check(again.GetInt("Key1") == 501 && again.GetInt("Key38") == 38 && again.movedAside().empty());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Tested before the general check so that a machine that forbids the mount counts as skipped,
    // not failed.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs mount allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

} // namespace
} // namespace qm::test
