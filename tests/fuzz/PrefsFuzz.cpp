// Preference values read into the profile: rows of any kind and SQLite type are written
// straight into a store file, the store opens it, and the controller reads every profile
// property and what the game derives from them (the weapon, its rungs, the level, the
// cards). Nothing may crash or overflow, whatever the file holds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/prefs/SqlitePrefStore.h>
#include <game/data/Controller.h>
#include <game/data/Resources.h>

#include "fuzz/FuzzInput.h"

namespace {

// Every key the profile reads, and a few it does not.
const char* const kKeys[] = {
    "QuillmoorCash", "QuillmoorGold", "QuillmoorXps", "QuillmoorRank", "QuillmoorEnergy", "QuillmoorLevel",
    "QuillmoorMode_0", "QuillmoorMode_1", "QuillmoorProgression", "QuillmoorSelectedWeapon", "QuillmoorDamagelvl",
    "QuillmoorZoomlvl", "QuillmoorMusic", "QuillmoorSoundEffect", "QuillmoorQuality", "QuillmoorDinoModeUnlock",
    "RemoveAds", "QuillmoorIsAllAds", "Weapon_Sniper_1", "Weapon_Sniper_1UpgradeLevel", "Weapon_Rifle",
    "Weapon_RifleUpgradeLevel", "Card_0_Mission_0_Unlocked", "Card_0_Mission_0_Level", "Cash_1_AdCounter",
    "RemoveAds_AdCounter", "TutorialStart", "", "x"};

// Set once during initialization; each input and the exit handler then read the same path.
std::string& File() {
    static std::string f;
    return f;
}

// Returns a reference to the pointer so that initialization can set it. It is null until then, and
// the one controller serves every input.
qm::Controller*& Ctl() {
    static qm::Controller* c = nullptr;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetConsole(false);
    const auto shm = std::filesystem::path("/dev/shm");
    // On Linux /dev/shm is held in memory, which suits a file rewritten for each input. The
    // process id in the name keeps parallel runs apart.
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    File() = (base / ("qm-fuzz-prefs-" + std::to_string(::getpid()) + ".db")).string();
    // The path string was constructed by the assignment above, before this handler is registered,
    // so the handler runs before the string is destroyed.
    std::atexit([] {
        for (const char* side : {"", "-wal", "-shm"}) std::remove((File() + side).c_str());
    });
    static qm::Engine* engine = new qm::Engine; // lives to the end: the controller is its object
    (void)engine;
    // The content root comes before the controller, whose catalogue is checked right after
    // creation.
    qm::Resources::SetRoot(QM_SOURCE_DIR "/content");
    Ctl() = qm::Controller::Create();
    if (!Ctl()->HasCatalogue()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    // SQLite keeps the two side files together with the database, so all three go and each input
    // starts from its own rows.
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(File() + side);
    {
        // This connection is closed at the end of the block, so the store opens a file that
        // nothing else holds.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // The value column has no declared type, so SQLite keeps each value in the type it was
        // bound with.
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &put, nullptr);
        fuzz::FuzzInput in(data, size);
        for (int row = 0; row < 64 && !in.empty(); ++row) {
            const auto pick = in.Take<std::uint8_t>();
            // The table has 29 keys, so a pick of 0 to 28 takes one of them and a higher pick
            // reads a key of up to 24 bytes from the input.
            const std::string key = pick < std::size(kKeys) ? kKeys[pick] : in.Text(24);
            sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            const auto how = in.Take<std::uint8_t>();
            // Kind and value type are chosen separately and can disagree: a how of 7 gives kind 1
            // with a double. From 200 up, the kind is any 64-bit number.
            sqlite3_bind_int64(put, 2, how < 200 ? how % 3 : in.Take<std::int64_t>());
            switch (how % 5) {
            case 0: sqlite3_bind_int64(put, 3, in.Take<std::int64_t>()); break;
            case 1: sqlite3_bind_int(put, 3, in.Take<std::int32_t>()); break;
            case 2: sqlite3_bind_double(put, 3, in.Take<double>()); break;
            case 3: {
                const std::string t = in.Text(32);
                // Both branches hold raw bytes: a how of 8 binds a blob and 18 binds text.
                // SQLITE_TRANSIENT makes SQLite copy them, which is needed because the string is
                // gone before the step.
                if (how & 8) sqlite3_bind_blob(put, 3, t.data(), int(t.size()), SQLITE_TRANSIENT);
                else sqlite3_bind_text(put, 3, t.data(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(put, 3);
            }
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    auto store = std::make_shared<SqlitePrefStore>(File());
    // The controller reads through the installed store, so this must precede the first getter.
    PlayerPrefs::Install(store);
    Controller& c = *Ctl();
    // Each value widened before it is summed: the sum is ours, the values the game's.
    long long sum = 0;
    for (long long v : std::initializer_list<long long>{c.Cash(), c.Gold(), c.Xps(), c.Rank(), c.RequiredXps(), c.Energy(), c.Level(), c.SelectedLevel(),
                        c.UnlockLevel(), c.Progression(), c.SelectedWeapon(), c.Damagelvl(), c.Zoomlvl(), c.Quality(),
                        c.UnlockDinoMode(), (long long)c.Music(), (long long)c.SoundEffect(), (long long)c.IsRemoveAds(),
                        (long long)c.IsAllAds(), (long long)c.GetCash().size(), (long long)c.GetGold().size(),
                        (long long)c.GetAdCounter(PackType::Cash_1), (long long)c.GetAdCounter(PackType::RemoveAds)})
        sum += v;
    // The weapon is whatever number the file led to, so the lookup itself is under test.
    const Weapon& w = c.GetWeapon(static_cast<WeaponType>(c.SelectedWeapon()));
    sum += static_cast<long long>(w.CurrentUpgrade().Power) + static_cast<long long>(w.NextUpgrade().Zoom);
    sum += w.HasUpgrade() + w.IsPurchased() + static_cast<long long>(w.UpgradeStatus().size() + w.GetName().size());
    sum += static_cast<long long>(c.getCurrentLevel().MapID) + c.selectedEnvironment();
    for (const Card& card : c.data.Cards) sum += card.IsUnlocked() + static_cast<long long>(card.getUnlockedRank()) + card.IsCompleted();
    // The volatile write keeps the compiler from dropping the sum as unused.
    volatile long long sink = sum;
    (void)sink;
    // Uninstalled here, before the next input deletes the file.
    PlayerPrefs::Install(nullptr);
    return 0;
}
