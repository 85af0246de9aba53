// The game killed at random moments while a mission is won: afterwards the profile passes
// SQLite's integrity check and holds the state before the win or one the run passed through
// on its way, never a torn one, and no key of the played profile is lost.
//
// The parent test seeds a played profile, runs this binary once more as a child that plays
// the win into the store on disk (CrashChild below, selected by QM_CRASH_PROFILE) and records
// every state the profile passes through; then it starts the child again and again, kills it
// with SIGKILL at a random moment while the result screen pays (the child marks the moment the
// mission ends) and checks what is on disk. QM_CRASH_KILLS sets the count.

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <engine/prefs/SqlitePrefStore.h>
#include <engine/ui/Button.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

std::string Float(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(static_cast<float>(v)));
    return b;
}

// One profile state as text: key, kind and value of every row, in key order.
std::string StateOf(const std::map<std::string, MemoryPrefStore::Value, std::less<>>& values) {
    std::string out;
    for (const auto& [key, v] : values) {
        out += key;
        if (const int* i = std::get_if<int>(&v)) out += "=i" + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&v)) out += "=f" + Float(*f);
        else out += "=s" + std::get<std::string>(v);
        out += '\x1f';
    }
    return out;
}

// The profile as a killed run left it, read with SQLite alone; "" when it does not open.
std::string StateOnDisk(const std::string& file, std::string& integrity) {
    sqlite3* db = nullptr;
    integrity = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    integrity = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : sqlite3_errmsg(db);
    sqlite3_finalize(s);
    std::map<std::string, MemoryPrefStore::Value, std::less<>> values;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        switch (sqlite3_column_int(s, 1)) {
        case 0: values[key] = sqlite3_column_int(s, 2); break;
        case 1: values[key] = static_cast<float>(sqlite3_column_double(s, 2)); break;
        default: values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return StateOf(values);
}

// Forwards to the store on disk and, for the reference run, writes the whole profile after
// every change: the list of states a run passes through.
class RecordingStore : public PrefStore {
public:
    RecordingStore(std::shared_ptr<SqlitePrefStore> store, std::string log) : store_(std::move(store)), log_(log) {}
    int GetInt(std::string_view k, int d) const override { return store_->GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return store_->GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return store_->GetString(k, d); }
    bool HasKey(std::string_view k) const override { return store_->HasKey(k); }
    void SetInt(std::string_view k, int v) override { store_->SetInt(k, v), Record(); }
    void SetFloat(std::string_view k, float v) override { store_->SetFloat(k, v), Record(); }
    void SetString(std::string_view k, std::string_view v) override { store_->SetString(k, v), Record(); }
    void DeleteKey(std::string_view k) override { store_->DeleteKey(k), Record(); }
    void DeleteAll() override { store_->DeleteAll(), Record(); }

private:
    void Record() {
        if (log_) log_ << StateOf(store_->Values()) << '\n' << std::flush;
    }
    std::shared_ptr<SqlitePrefStore> store_;
    std::ofstream log_;
};

// The child: a scripted win into the store on disk. Skipped unless the parent runs it.
class CrashChild : public PlayFixture {
protected:
    CrashChild() : PlayFixture(false) {}
};

TEST_F(CrashChild, WinsAMissionIntoTheProfile) {
    const char* dir = std::getenv("QM_CRASH_PROFILE");
    if (!dir) GTEST_SKIP() << "started by CrashSafety.KilledMidRunTheProfileIsWholeAndNeverTorn";
    auto store = std::make_shared<SqlitePrefStore>(SqlitePrefStore::FileIn(dir));
    const char* record = std::getenv("QM_CRASH_RECORD");
    if (record) PlayerPrefs::Install(std::make_shared<RecordingStore>(store, record));
    else PlayerPrefs::Install(store);

    Start(0, 0);
    Play();
    RaiseScope();
    auto targets = Targets();
    ASSERT_FALSE(targets.empty());
    AI& deer = *targets[0];
    for (int shots = 0; deer.IsAlive && !ActionCamera::Playing() && !gc->IsGameEnd() && shots < 8; ++shots) {
        ASSERT_TRUE(TakeShot(deer, BodyPart::Lungs));
        Step();
    }
    ASSERT_TRUE(WaitEnd(30.0));
    ASSERT_TRUE(gc->IsGameWin);
    // The parent's kills aim at what follows: the result screen paying the win.
    if (const char* mark = std::getenv("QM_CRASH_MARK")) std::ofstream(mark) << "ended\n";
    // The result screen pays as it counts: past the weapon progression (no claim), through
    // the rewards, then no thanks to the multiplier and home once the coins have landed.
    auto* end = gc->gameUI->GetComponentInChildren<MissionEnd>(true);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(RunUntil([&] { return end->progressionNoThanksBtn->activeSelf(); }, 15.0));
    end->OnContinueProgression(false);
    ASSERT_TRUE(RunUntil([&] { return end->NoThanks->gameObject().activeSelf(); }, 20.0));
    end->OnNextLevel(false);
    auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
    ASSERT_TRUE(RunUntil([&] { return ui && ui->current == ScreenName::Loading; }, 5.0));
    if (const char* mark = std::getenv("QM_CRASH_MARK")) std::ofstream(std::string(mark) + ".paid") << "paid\n";
    PlayerPrefs::Install(nullptr);
}

// A played profile of 39 keys, the state before the win.
void SeedProfile(const std::string& file) {
    SqlitePrefStore s(file);
    const char* ints[] = {"QuillmoorCash", "QuillmoorGold", "QuillmoorXps", "QuillmoorRank", "QuillmoorEnergy",
                          "QuillmoorProgression", "QuillmoorDamagelvl", "QuillmoorZoomlvl", "QuillmoorMusic",
                          "QuillmoorSoundEffect", "Weapon_Sniper_1UpgradeLevel", "Cash_1_AdCounter", "PPAccepted"};
    int n = 0;
    for (const char* k : ints) s.SetInt(k, 100 + 7 * n++);
    s.SetInt("QuillmoorLevel", 0);
    s.SetInt("QuillmoorSelectedWeapon", 2);
    s.SetInt("QuillmoorMode_0", 0);
    for (int i = 0; i < 22; ++i) s.SetInt("Card_" + std::to_string(i % 11) + "_Mission_" + std::to_string(i / 11) + "_Unlocked", 1);
    s.SetString("LastRewardTime", "2026-01-01T00:00:00");
    ASSERT_EQ(s.Values().size(), 39u);
}

// Runs the child. With `after`, kills it that long after it marks the mission's end (or when
// it exits first). `window` gets the time from that mark to the one it leaves once the result
// screen has paid and gone home. Returns how it ended.
int RunChild(const std::string& profile, const std::string& record, const std::string& mark,
             std::optional<std::chrono::milliseconds> after, std::chrono::milliseconds* window = nullptr) {
    using clock = std::chrono::steady_clock;
    const std::string paid = mark + ".paid";
    fs::remove(mark);
    fs::remove(paid);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QM_CRASH_PROFILE", profile.c_str(), 1);
        ::setenv("QM_CRASH_MARK", mark.c_str(), 1);
        if (!record.empty()) ::setenv("QM_CRASH_RECORD", record.c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const char* argv[] = {"test_e2e", "--gtest_filter=CrashChild.WinsAMissionIntoTheProfile", nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    std::optional<clock::time_point> marked, home;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (!marked && fs::exists(mark)) marked = clock::now();
        if (marked && !home && fs::exists(paid)) home = clock::now();
        if (marked && after && clock::now() - *marked >= *after) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (window) *window = marked && home ? std::chrono::duration_cast<std::chrono::milliseconds>(*home - *marked)
                                         : std::chrono::milliseconds(0);
    return status;
}

TEST(CrashSafety, KilledMidRunTheProfileIsWholeAndNeverTorn) {
    const fs::path dir = fs::path(QM_BINARY_DIR) / "test-profiles" / ("crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = SqlitePrefStore::FileIn(dir.string());

    // The reference run: every state the profile passes through, and how long a run takes.
    SeedProfile(file);
    std::string integrity;
    const std::string before = StateOnDisk(file, integrity);
    const std::string record = (dir / "states.txt").string();
    const std::string mark = (dir / "ended").string();
    const int status = RunChild(dir.string(), record, mark, std::nullopt);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference win failed: " << status;
    std::set<std::string> allowed{before};
    std::vector<std::string> order{before};
    {
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            if (allowed.insert(line).second) order.push_back(line);
        }
    }
    ASSERT_GT(order.size(), 1u) << "the run changed nothing in the profile";
    ASSERT_EQ(StateOnDisk(file, integrity), order.back()) << "the reference run ends in its last state";

    // How long the payout takes without the recording's extra writes: the window to aim at.
    const auto fresh = [&] {
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file + end);
        SeedProfile(file);
    };
    std::chrono::milliseconds length{0};
    fresh();
    RunChild(dir.string(), "", mark, std::nullopt, &length);
    ASSERT_GT(length.count(), 0) << "the child never marked the mission's end and its way home";

    const char* count = std::getenv("QM_CRASH_KILLS");
    const int kills = count ? std::max(1, std::atoi(count)) : 12;
    std::mt19937 rng(static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<long> when(0, static_cast<long>(length.count()));
    std::vector<std::size_t> reached(order.size(), 0);
    for (int k = 0; k < kills; ++k) {
        fresh();
        const auto delay = std::chrono::milliseconds(when(rng));
        const int st = RunChild(dir.string(), "", mark, delay);
        const std::string after = StateOnDisk(file, integrity);
        EXPECT_EQ(integrity, "ok") << "kill " << k << " after " << delay.count() << " ms";
        const auto at = std::find(order.begin(), order.end(), after);
        EXPECT_NE(at, order.end()) << "kill " << k << " after " << delay.count() << " ms left a torn profile:\n" << after;
        if (at != order.end()) ++reached[static_cast<std::size_t>(at - order.begin())];
        EXPECT_TRUE(WIFSIGNALED(st) || (WIFEXITED(st) && WEXITSTATUS(st) == 0)) << "status " << st;
    }
    std::ostringstream seen;
    for (std::size_t i = 0; i < reached.size(); ++i) seen << " " << reached[i];
    std::printf("crash safety: %d kills over the %lld ms the result screen pays; states reached (before the win first):%s\n", kills,
                static_cast<long long>(length.count()), seen.str().c_str());
    fs::remove_all(dir);
}

} // namespace
} // namespace qm::test
