#include "DataFixture.h"
#include "game/StandIns.h"

#include <climits>
#include <cmath>

#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <game/data/StoredRange.h>
#include <platform/analytics/AnalyticsEvent.h>

namespace qm::test {
namespace {

class Profile : public DataFixture {};

TEST_F(Profile, FirstRunReadsEveryDefault) {
    const Controller& c = *controller;
    EXPECT_EQ(c.Cash(), 100);
    EXPECT_EQ(c.Gold(), 500);
    EXPECT_EQ(c.Xps(), 2);
    EXPECT_EQ(c.Rank(), 1);
    // The requirement is rank * 124 + 100, which at rank 1 gives 224.
    EXPECT_EQ(c.RequiredXps(), 224);
    EXPECT_EQ(c.Energy(), 9);
    EXPECT_EQ(c.Level(), 0);
    EXPECT_EQ(c.SelectedLevel(), 0);
    EXPECT_EQ(c.UnlockLevel(), 0);
    EXPECT_EQ(c.Progression(), 1);
    EXPECT_EQ(c.SelectedWeapon(), 2);
    EXPECT_EQ(c.Damagelvl(), 1);
    EXPECT_EQ(c.Zoomlvl(), 1);
    EXPECT_EQ(c.Quality(), 0);
    EXPECT_EQ(c.UnlockDinoMode(), 0);
    EXPECT_TRUE(c.Music());
    EXPECT_TRUE(c.SoundEffect());
    EXPECT_FALSE(c.IsRemoveAds());
    EXPECT_FALSE(c.IsAllAds());
    EXPECT_EQ(c.SelectedMode, 0);
    EXPECT_EQ(c.GetGold(), "500");
}

TEST_F(Profile, PropertiesUseTheirKeys) {
    Controller& c = *controller;
    c.SetCash(1234567);
    c.SetGold(-3);
    c.SetEnergy(12);
    c.SetProgression(4);
    c.SetSelectedWeapon(5);
    c.SetDamagelvl(7);
    c.SetZoomlvl(8);
    c.SetMusic(false);
    c.SetSoundEffect(false);
    c.SetQuality(2);
    c.SetUnlockDinoMode(1);
    c.SetIsRemoveAds(true);
    c.SetIsAllAds(true);
    // Must come before SetUnlockLevel, which stores under a key named after the selected mode.
    c.SelectedMode = 1;
    // Selected and newest level are both 0 here, so this counts as winning the newest level: it
    // opens level 1 and also selects it. That is why both QuillmoorMode_1 and QuillmoorLevel are
    // expected to hold 1.
    c.SetUnlockLevel(1);
    const std::pair<const char*, int> expected[] = {
        {"QuillmoorCash", 1234567}, {"QuillmoorGold", -3},         {"QuillmoorEnergy", 12},
        {"QuillmoorProgression", 4}, {"QuillmoorSelectedWeapon", 5}, {"QuillmoorDamagelvl", 7},
        {"QuillmoorZoomlvl", 8},     {"QuillmoorMusic", 0},          {"QuillmoorSoundEffect", 0},
        {"QuillmoorQuality", 2},     {"QuillmoorDinoModeUnlock", 1}, {"RemoveAds", 1},
        {"QuillmoorIsAllAds", 1},    {"QuillmoorMode_1", 1},         {"QuillmoorLevel", 1},
    };
    // The default of -99 matches no expected value, so a setter that wrote to another key shows up
    // as a mismatch.
    for (auto [key, value] : expected) EXPECT_EQ(PlayerPrefs::GetInt(key, -99), value) << key;
    EXPECT_EQ(c.GetCash(), "1,234,567");
    EXPECT_EQ(c.GetGold(), "-3");
}

// The look settings: a speed kept within 0.25x to 4x however it was stored, and a plain bool.
TEST_F(Profile, LookSettingsKeepTheirRange) {
    Controller& c = *controller;
    EXPECT_FLOAT_EQ(c.LookSensitivity(), 1.f);
    EXPECT_FALSE(c.LookInvert());
    struct Case { float written, read; };
    // NaN needs its own rule, because it compares false with both limits and a plain clamp would
    // let it through. It reads as the default speed of 1.
    for (const Case k : {Case{2.5f, 2.5f}, Case{0.f, 0.25f}, Case{-3.f, 0.25f}, Case{40.f, 4.f}, Case{NAN, 1.f}}) {
        c.SetLookSensitivity(k.written);
        EXPECT_FLOAT_EQ(c.LookSensitivity(), k.read) << k.written;
        // The setter already stores the limited value, so the key holds 4 after a write of 40.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("QuillmoorLookSensitivity", -1.f), k.read) << k.written;
    }
    // Goes round the setter, so only the limit applied on reading can bring this down to 4.
    PlayerPrefs::SetFloat("QuillmoorLookSensitivity", 1000.f); // written by an older or damaged profile
    EXPECT_FLOAT_EQ(c.LookSensitivity(), 4.f);
    c.SetLookInvert(true);
    EXPECT_EQ(PlayerPrefs::GetInt("QuillmoorLookInvert", -1), 1);
    EXPECT_TRUE(c.LookInvert());
}

TEST_F(Profile, BoolsReadTrueOnlyForOne) {
    PlayerPrefs::SetInt("RemoveAds", 2);
    EXPECT_FALSE(controller->IsRemoveAds());
    // Music is on by default, so false here shows that a stored 2 is read as off and not treated
    // as a missing value.
    PlayerPrefs::SetInt("QuillmoorMusic", 2);
    EXPECT_FALSE(controller->Music());
}

// SetXps divides the written amount by the requirement of the current rank: the quotient is added
// to the rank and the remainder is kept. At rank 1, 700 is 3 * 224 + 28, giving rank 4 with 28
// left, although rank 2 alone would ask for 348. An amount equal to the requirement moves up one
// rank with 0 left, and a negative amount is stored as 0.
TEST_F(Profile, ExperienceOverflowsAgainstTheRankHeldBeforeTheWrite) {
    struct Case {
        int rank, write, xps, rankAfter;
    };
    for (const Case& c : {Case{1, 700, 28, 4}, Case{1, 224, 0, 2}, Case{1, 223, 223, 1}, Case{2, 348, 0, 3},
                          Case{1, -50, 0, 1}, Case{3, 0, 0, 3}}) {
        // The rank has to be set first, since the following write is measured against it.
        controller->SetRank(c.rank);
        controller->SetXps(c.write);
        EXPECT_EQ(controller->Xps(), c.xps) << c.write << " at rank " << c.rank;
        EXPECT_EQ(controller->Rank(), c.rankAfter) << c.write << " at rank " << c.rank;
    }
    // A huge gain is one division, not millions of nested writes.
    controller->SetRank(1);
    controller->SetXps(INT_MAX);
    // INT_MAX is 9586980 * 224 + 127, so 127 points remain.
    EXPECT_EQ(controller->Xps(), INT_MAX % 224);
    EXPECT_EQ(controller->Rank(), 1 + INT_MAX / 224);
    // A stored rank below 1 reads as 1, so its requirement is positive and experience counts.
    controller->SetRank(-5);
    // Taken as it stands, -5 would give a requirement of -520. Read as rank 1 it gives 224, so 230
    // leaves 6 and moves up to rank 2.
    controller->SetXps(230);
    EXPECT_EQ(controller->Xps(), 6);
    EXPECT_EQ(controller->Rank(), 2);
}

TEST_F(Profile, SelectedLevelWrapsTheStoredLevel) {
    // Mode 0 has 30 levels, so 30 wraps to 0 and 31 to 1. A negative value is read as 0 before
    // wrapping. INT_MAX is first limited to kMaxStoredAmount, which is why 10 is expected: INT_MAX
    // % 30 itself would be 7.
    for (auto [stored, selected] : {std::pair{30, 0}, {31, 1}, {29, 29}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 10}}) {
        controller->SetLevel(stored);
        EXPECT_EQ(controller->SelectedLevel(), selected) << stored;
    }
    controller->SetSelectedLevel(45);
    EXPECT_EQ(controller->Level(), 45); // the write keeps the value itself
}

// A damaged or edited profile may hold any int; each value reads within what its use allows,
// and honest values (negative money and energy included) read unchanged.
TEST_F(Profile, StoredNumbersReadWithinTheRangeTheirUseAllows) {
    using Getter = int (Controller::*)() const;
    // Ties a raw key to the getter that reads it, with the number put in the store and the number
    // the getter must return.
    struct Case {
        const char* key;
        Getter get;
        int stored, read;
    };
    // Most values outside their range move to the nearest limit, such as quality 7 to 2. The
    // selected weapon does not: anything outside 0 to 7 falls back to the default weapon 2, so 8
    // reads as 2 and not as 7.
    const Case cases[] = {
        {"QuillmoorCash", &Controller::Cash, INT_MAX, kMaxStoredAmount},
        {"QuillmoorCash", &Controller::Cash, INT_MIN, -kMaxStoredAmount},
        {"QuillmoorCash", &Controller::Cash, -250, -250},
        {"QuillmoorGold", &Controller::Gold, INT_MAX, kMaxStoredAmount},
        {"QuillmoorGold", &Controller::Gold, INT_MIN, -kMaxStoredAmount},
        {"QuillmoorEnergy", &Controller::Energy, INT_MAX, kMaxStoredAmount},
        {"QuillmoorEnergy", &Controller::Energy, -3, -3},
        {"QuillmoorXps", &Controller::Xps, INT_MAX, kMaxStoredAmount},
        {"QuillmoorXps", &Controller::Xps, INT_MIN, 0},
        {"QuillmoorRank", &Controller::Rank, INT_MAX, kMaxRank},
        {"QuillmoorRank", &Controller::Rank, 0, 1},
        {"QuillmoorLevel", &Controller::Level, INT_MAX, kMaxStoredAmount},
        {"QuillmoorLevel", &Controller::Level, INT_MIN, 0},
        {"QuillmoorMode_0", &Controller::UnlockLevel, INT_MAX, kMaxStoredAmount},
        {"QuillmoorMode_0", &Controller::UnlockLevel, -1, 0},
        {"QuillmoorProgression", &Controller::Progression, INT_MAX, kMaxStoredAmount},
        {"QuillmoorProgression", &Controller::Progression, INT_MIN, 1},
        {"QuillmoorSelectedWeapon", &Controller::SelectedWeapon, INT_MIN, 2},
        {"QuillmoorSelectedWeapon", &Controller::SelectedWeapon, 8, 2},
        {"QuillmoorSelectedWeapon", &Controller::SelectedWeapon, 0, 0},
        {"QuillmoorSelectedWeapon", &Controller::SelectedWeapon, 7, 7},
        {"QuillmoorDamagelvl", &Controller::Damagelvl, INT_MAX, kMaxUpgradeLevel},
        {"QuillmoorDamagelvl", &Controller::Damagelvl, -7, 1},
        {"QuillmoorDamagelvl", &Controller::Damagelvl, 45, 45}, // past 30 is allowed
        {"QuillmoorZoomlvl", &Controller::Zoomlvl, INT_MAX, kMaxUpgradeLevel},
        {"QuillmoorZoomlvl", &Controller::Zoomlvl, 0, 1},
        {"QuillmoorQuality", &Controller::Quality, 7, 2},
        {"QuillmoorQuality", &Controller::Quality, -1, 0},
        {"QuillmoorDinoModeUnlock", &Controller::UnlockDinoMode, 5, 5}, // only ever compared with 1
    };
    for (const Case& c : cases) {
        // Written straight to the store, because a setter might already limit the value and hide
        // what the getter does.
        PlayerPrefs::SetInt(c.key, c.stored);
        // The inner parentheses are required: a call binds tighter than ->*, so without them this
        // would not compile.
        EXPECT_EQ((controller->*c.get)(), c.read) << c.key << " = " << c.stored;
    }
    PlayerPrefs::SetInt("RemoveAds_AdCounter", INT_MAX);
    // Advert counters have the same upper limit as money, but they stop at 0 below, as the next
    // check shows.
    EXPECT_EQ(controller->GetAdCounter(PackType::RemoveAds), kMaxStoredAmount);
    PlayerPrefs::SetInt("Gold_2_AdCounter", -4);
    EXPECT_EQ(controller->GetAdCounter(PackType::Gold_2), 0);

    // What the game computes from the largest values read stays within int (the sanitizer
    // build stops on an overflow): the rank's requirement, a win's gains, the dearest price.
    for (const char* key : {"QuillmoorRank", "QuillmoorXps", "QuillmoorLevel", "QuillmoorGold"}) PlayerPrefs::SetInt(key, INT_MAX);
    EXPECT_EQ(controller->RequiredXps(), kMaxRank * 124 + 100);
    // The getter returns at most kMaxStoredAmount, so adding a large gain to it still fits in an
    // int.
    controller->SetXps(controller->Xps() + 1'000'000);
    // Ranks gained by this write cannot push the rank that is read past kMaxRank.
    EXPECT_EQ(controller->Rank(), kMaxRank);
    controller->SetLevel(controller->Level() + 1);
    controller->SetGold(controller->Gold() - kMaxStoredAmount);
    // The stored INT_MAX reads as exactly kMaxStoredAmount, so paying that amount leaves 0.
    EXPECT_EQ(controller->Gold(), 0);
}

TEST_F(Profile, LevelWriteRule) {
    // The first three numbers are the newest open level, the selected level and the value given to
    // SetUnlockLevel; the last two are the state afterwards. What happens depends on whether the
    // selected level is behind the newest one or equal to it.
    struct Case {
        int unlock, selected, write;
        int unlockAfter, selectedAfter;
    };
    const Case cases[] = {
        {5, 2, 6, 5, 3},      // replaying an open level selects the next one
        {29, 28, 30, 29, 29}, // next one clamped to the last level
        {29, 29, 30, 29, 29}, // past the last level: nothing changes
        {5, 5, 6, 6, 6},      // the newest level won: open and select the next
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Sets the key directly, because SetUnlockLevel would apply the very rule under test and
        // could move the selection. It has to match the selected mode, which is 0 during this
        // loop.
        PlayerPrefs::SetInt("QuillmoorMode_0", c.unlock);
        controller->SetSelectedLevel(c.selected);
        controller->SetUnlockLevel(c.write);
        EXPECT_EQ(controller->UnlockLevel(), c.unlockAfter) << c.unlock << "/" << c.selected << " <- " << c.write;
        EXPECT_EQ(controller->SelectedLevel(), c.selectedAfter) << c.unlock << "/" << c.selected << " <- " << c.write;
    }
    // The unlock key belongs to the selected mode; mode 1 has two levels.
    controller->SelectedMode = 1;
    // Only the unlock key is kept per mode. The selected level has one key for both modes, so the
    // starting point is set again here.
    controller->SetSelectedLevel(0);
    controller->SetUnlockLevel(1);
    EXPECT_EQ(PlayerPrefs::GetInt("QuillmoorMode_1"), 1);
    // Levels 0 and 1 are all that mode 1 has, so 2 lies past the end and both the unlocked and the
    // selected level stay at 1.
    controller->SetUnlockLevel(2);
    EXPECT_EQ(PlayerPrefs::GetInt("QuillmoorMode_1"), 1);
    EXPECT_EQ(controller->SelectedLevel(), 1);
}

TEST_F(Profile, AdvertCountersHaveOneKeyPerAdvertPack) {
    // Energy packs are paid for with cash and have no advert counter: writing one creates no key
    // and reading it gives 0.
    for (int id = 0; id < kPackTypeCount; ++id) {
        const auto type = static_cast<PackType>(id);
        const bool energy = type >= PackType::Energy_1 && type <= PackType::Energy_4;
        // The key is built from the type's name, so renaming a type would lose the counters
        // players already have stored.
        const std::string key = PackTypeName(id) + "_AdCounter";
        controller->SetAdCounter(type, 5);
        EXPECT_EQ(PlayerPrefs::HasKey(key), !energy) << key;
        EXPECT_EQ(controller->GetAdCounter(type), energy ? 0 : 5) << key;
    }
    EXPECT_EQ(Controller::AdCounterKey(PackType::Cash_1), "Cash_1_AdCounter");
    EXPECT_EQ(Controller::AdCounterKey(PackType::UnlockEveryThings), "UnlockEveryThings_AdCounter");
    // An id outside the enum has no counter and reads as 0.
    EXPECT_EQ(controller->GetAdCounter(static_cast<PackType>(99)), 0);
}

// Commas are placed from the right, between an optional sign and the decimal point. In
// "-1234567.125" only 1234567 is grouped, into 1,234,567; the sign and the .125 are kept. "-123"
// shows that no comma follows the sign, and text that is not a number comes back as it was.
TEST(ArrangeAmount, GroupsTheDigitsOfTheIntegerPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"7", "7"},           {"123", "123"},         {"1234", "1,234"},
        {"1234567", "1,234,567"}, {"-123", "-123"}, {"-1234", "-1,234"},   {"1234.5", "1,234.5"},
        {"-1234567.125", "-1,234,567.125"}, {"0.5", "0.5"}, {"+1000", "+1,000"}, {"abc", "abc"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Controller::GetArrangeAmount(in), out) << in;
}

class Services : public DataFixture {
protected:
    // Null until ListenForDialogs has run, so dialogs() may only be called after it. The game
    // object owns the component, and destroying that object leaves this pointer invalid.
    RecordingDialogs* box = nullptr;
    const std::vector<RecordingDialogs::Dialog>& dialogs() const { return box->shown; }
    void ListenForDialogs() {
        box = MakeStandIn<RecordingDialogs>("Menu");
        controller->dialogs = box;
    }
};

TEST_F(Services, ShowDialogWithoutAMenuDoesNothing) {
    controller->ShowDialog("t", "m", "b");
    // Also ends in a dialog, which is skipped here. The count of 1 below shows that neither
    // skipped dialog was kept for later.
    controller->UnlockLevels();
    ListenForDialogs();
    controller->ShowDialog("t", "m", "b");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].msg, "m");
    GameObject::Destroy(&box->gameObject());
    engine.RunFrames(1);
    controller->ShowDialog("t", "m2", "b"); // the menu has gone: skipped, no crash
    // The controller's handle reads as empty once its target is destroyed, unlike the plain
    // pointer in the fixture.
    EXPECT_FALSE(controller->dialogs);
}

TEST_F(Services, UnlockLevelsOpensGroundsAndCardsOfTheSelectedGround) {
    ListenForDialogs();
    // Level i of the small catalogue lies on ground i % 2, so level 1 selects ground 1, where both
    // deer and bear are hunted.
    controller->SetSelectedLevel(1); // ground 1
    controller->UnlockLevels();
    EXPECT_EQ(PlayerPrefs::GetInt("Environment_Forest_Unlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Environment_Plain_Unlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Card_0_Mission_1_Unlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Card_1_Mission_1_Unlocked"), 1);
    // Grounds are all opened, but cards only for the selected ground. The deer also lives on
    // ground 0, and that entry must stay unwritten.
    EXPECT_FALSE(PlayerPrefs::HasKey("Card_0_Mission_0_Unlocked"));
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "Congratulation !");
    EXPECT_EQ(dialogs()[0].msg, "You have successfully Unlocked All Game Level");
    EXPECT_EQ(dialogs()[0].button, "CLAIM");
}

TEST_F(Services, UnlockGunsOwnsEveryWeapon) {
    controller->UnlockGuns();
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon_Rifle"), 1);
    // The key uses the name of the weapon's type. No weapon in the small catalogue is displayed as
    // Sniper_1.
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon_Sniper_1"), 1);
    // The small catalogue lists only two weapons, so this 7 does not follow from its length.
    EXPECT_EQ(controller->Progression(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("AllGunsUnlockPurchased"), 1);
}

TEST_F(Services, RemoveAdsAfterThePacksNumberOfVideos) {
    ListenForDialogs();
    auto* videos = MakeStandIn<ScriptedVideos>("Ads");
    controller->rewardedVideos = videos;
    std::vector<std::string> events;
    StandInPlatform& platform = MakePlatform(); // in memory: the design events land in its stand-in
    controller->SetPPAccepted("Yes");          // events are sent once the player has accepted

    controller->OnRemoveAds();
    controller->OnRemoveAds();
    EXPECT_FALSE(controller->IsRemoveAds());
    // The pack costs 3 videos, so a counter of 2 leaves the 1 that the message below announces.
    EXPECT_EQ(controller->GetAdCounter(PackType::RemoveAds), 2);
    ASSERT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[1].msg, "You just need to watch 1 more Ads to Remove Ads");
    videos->pays = false;
    controller->OnRemoveAds(); // an unpaid video changes nothing
    EXPECT_EQ(controller->GetAdCounter(PackType::RemoveAds), 2);
    videos->pays = true;
    // The third paid video reaches the price: the adverts go and the counter returns to 0, ready
    // to count afresh.
    controller->OnRemoveAds();
    EXPECT_TRUE(controller->IsRemoveAds());
    EXPECT_EQ(controller->GetAdCounter(PackType::RemoveAds), 0);
    EXPECT_EQ(dialogs().back().msg, "You will not be disturbed with Ads now");
    // Three entries for four videos, because the unpaid one reports no progress. The last entry
    // already shows the counter after its reset.
    EXPECT_EQ(box->progress, (std::vector<std::string>{"1/3", "2/3", "0/3"}));
    // The unpaid video was still requested, so there are four placements.
    EXPECT_EQ(videos->placements, std::vector<std::string>(4, "RemoveAds"));
    for (const AnalyticsEvent& e : platform.designEventsStandIn().Events()) events.push_back(e.name);
    // Each video reports its outcome before the offer's own event.
    const std::vector<std::string> expected{"Video_Completed", "Screen_RemoveAds", "Video_Completed", "Screen_RemoveAds",
                                            "Video_Failed",    "Screen_RemoveAds", "Video_Completed", "Screen_RemoveAds"};
    EXPECT_EQ(events, expected);
}

TEST_F(Services, SetSettingsAppliesTheStoredSettings) {
    auto* sound = MakeStandIn<RecordingSound>("Sound");
    controller->sound = sound;
    controller->SetQuality(2);
    controller->SetSoundEffect(false);
    controller->SetSettings();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Music keeps its default of on. The comparison also fixes the order, music before effects.
    EXPECT_EQ(sound->calls, (std::vector<std::pair<std::string, bool>>{{"music", true}, {"effects", false}}));
}

TEST_F(Services, OneInstanceSurvivesLoadsAndDuplicatesDestroyThemselves) {
    EXPECT_EQ(Controller::Instance(), controller);
    // Loading this scene creates a second controller while the first is alive. The newcomer must
    // give way, or the stored catalogue and the attached services would be replaced by an empty
    // controller.
    engine.scenes().Register("A", [](Scene& s) { s.Create("Controller")->AddComponent<Controller>(); });
    engine.scenes().Register("B", [](Scene&) {});
    engine.scenes().LoadScene("A");
    // The load is carried out as the frame runs, so the checks have to wait for it.
    engine.RunFrames(1);
    EXPECT_EQ(Controller::Instance(), controller);
    EXPECT_EQ(GameObject::FindObjectsOfType<Controller>().size(), 1u);
    // Scene B creates nothing, so a controller found afterwards can only be the one that outlived
    // both loads.
    engine.scenes().LoadScene("B");
    engine.RunFrames(1);
    EXPECT_EQ(Controller::Instance(), controller);
    EXPECT_TRUE(controller->HasCatalogue());
}

} // namespace
} // namespace qm::test
