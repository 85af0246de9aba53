/*
 * Plays missions on a GameController built from small level records and checks its rules for level
 * choice, counting, winning, ending, alerts, thermal view and animal models. Load builds the scene
 * and leaves it in the intro; OnStartGame then begins play, and kills, alerts and end requests are
 * fed straight into the controller. The HUD, timer, intro and cameras around it record what they
 * were asked to do, and the tests compare those records. Delayed effects need engine time to run,
 * so the order of calls and the seconds between them matter.
 */
#include "MissionFixture.h"

#include <engine/core/Log.h>
#include <engine/core/Time.h>

namespace qm::test {
namespace {

// Species numbers as the level records store them; the controller's prefab table is keyed by the
// same numbers.
constexpr int kDeer = 0, kBear = 1;

class Mission : public MissionFixture {};

TEST_F(Mission, PicksTheSelectedLevelWrappingTheStoredLevel) {
    MakeController();
    std::vector<LevelRecord> levels;
    for (int i = 0; i < 3; ++i) levels.push_back(LevelOf({Animal(kDeer, 0, 0)}, 0, "L" + std::to_string(i)));
    // A negative stored level reads as level 0.
    for (auto [stored, title] : {std::pair{4, "L1"}, {-1, "L0"}, {31, "L1"}}) {
        Engine fresh; // each load its own engine, so each controller is a fresh one
        // The level has to be stored before the scene loads, since the controller picks its level
        // while loading. With three levels, 4 and 31 both leave a remainder of 1 and give L1.
        controller->SetLevel(stored);
        fresh.scenes().Register("GamePlay", [&](Scene& s) { GamePlayScene::Build(s, {levels}); });
        fresh.scenes().LoadScene("GamePlay");
        GameController* c = GameController::Instance();
        ASSERT_TRUE(c->currentLevel) << stored;
        EXPECT_EQ(c->currentLevel->Title, title) << stored;
        EXPECT_TRUE(c->currentLevel->gameObject().activeInHierarchy());
        // Picking a level must also switch the others off, or their contents would share the
        // scene.
        int active = 0;
        for (auto& l : c->modes[0].Levels) active += l->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
    }
}

TEST_F(Mission, ModeLevelsWrapBothWays) {
    GameController::Mode m;
    // A mode without levels gives null instead of dividing by zero.
    EXPECT_EQ(m.getLevel(0), nullptr);
    Load({{LevelOf({}, 0, "A"), LevelOf({}, 0, "B"), LevelOf({}, 0, "C")}});
    const auto& mode = gc->modes[0];
    EXPECT_EQ(mode.getLevel(4)->Title, "B");
    EXPECT_EQ(mode.getLevel(-1)->Title, "C");
    // Here a negative index counts back from the end, unlike a negative stored level, which gives
    // the first one: -4 over three levels is the same as -1, so C.
    EXPECT_EQ(mode.getLevel(-4)->Title, "C");
}

TEST_F(Mission, IntroPlacesThePlayerAndTheAnimals) {
    // Four roles in one level: a required deer with a head quota, a required bear with a lung
    // quota, an extra deer and a bear that is no target at all.
    Load({{LevelOf({Animal(kDeer, 10, 20, 1), Animal(kBear, -10, 30, 3), Animal(kDeer, 5, 5, 1, true),
                    Animal(kBear, 0, 60, 0, false, false)})}});
    EXPECT_FALSE(gc->IsGameStart());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FLOAT_EQ(rig->transform().position().z, -50.f);
    EXPECT_EQ(rigLook->headingResets, 1);
    ASSERT_EQ(camLook->pitches.size(), 1u);
    EXPECT_NEAR(camLook->pitches[0], 4.f, 1e-3f);

    // Only the first two count as required, the third goes into the extra count and the fourth
    // into neither.
    EXPECT_EQ(gc->enemies, 2);
    EXPECT_EQ(gc->extraEnemies, 1);
    EXPECT_EQ(gc->headShot, 1); // the extra target's mark adds nothing
    EXPECT_EQ(gc->lungsShot, 1);
    EXPECT_EQ(gc->enemyObjs.size(), 2u);

    auto animals = Animals();
    ASSERT_EQ(animals.size(), 4u);
    const MissionAnimal& first = *animals[0];
    EXPECT_EQ(first.gameObject().name(), "Deer");
    EXPECT_EQ(&first.transform().parent()->gameObject(), &gc->currentLevel->gameObject());
    EXPECT_FLOAT_EQ(first.transform().position().x, 10.f);
    EXPECT_FLOAT_EQ(first.transform().position().z, 20.f);
    ASSERT_TRUE(first.startTarget);
    // The start marker is a separate object, at x = 15 while the deer stands at x = 10, so the
    // animal has somewhere to walk to.
    EXPECT_FLOAT_EQ(first.startTarget->transform().position().x, 15.f);
    ASSERT_EQ(first.escapeTraget.size(), 2u);
    EXPECT_FLOAT_EQ(first.escapeTraget[1]->transform().position().z, 60.f);
    ASSERT_TRUE(first.nextTraget);
    EXPECT_EQ(first.nextTraget->name(), "Marker_1"); // it walks back to its start marker
    EXPECT_FALSE(animals[3]->IsTarget);
    ASSERT_EQ(intro->focus.size(), 1u);
    EXPECT_EQ(intro->focus[0], &first.gameObject());
    EXPECT_EQ(gc->currentLevel->focusTarget.get(), &first.gameObject());
}

// The animal is not a target, so the totals stay at zero and the HUD is still given 0 of 0 when
// play starts.
TEST_F(Mission, ALevelWithoutTargetsCountsNone) {
    Load({{LevelOf({Animal(kDeer, 0, 0, 0, false, false)})}});
    EXPECT_EQ(gc->enemies, 0);
    gc->OnStartGame();
    ASSERT_FALSE(hud->kills.empty());
    EXPECT_EQ(hud->kills.back(), std::make_pair(0, 0));
}

TEST_F(Mission, StartingTheGame) {
    Load({{LevelOf({Animal(kDeer, 0, 0)}, 90)}});
    // The handler is attached before the start, because the move event is raised during
    // OnStartGame and a later subscriber would miss it.
    std::vector<int> moves;
    auto sub = gc->OnMove.Subscribe([&](int m) { moves.push_back(m); });
    gc->OnStartGame();
    EXPECT_TRUE(gc->IsGameStart());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(hud->screens, std::vector<ScreenName>{ScreenName::HUD});
    EXPECT_EQ(hud->kills, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(timer->started, std::vector<int>{90});
    EXPECT_EQ(moves, std::vector<int>{static_cast<int>(OnTraget::GameStart)});
}

TEST_F(Mission, NoTimeLimitStartsNoTimer) {
    // A time of zero means no limit, so the timer must not be started with it.
    Load({{LevelOf({Animal(kDeer, 0, 0)}, 0)}});
    gc->OnStartGame();
    EXPECT_TRUE(timer->started.empty());
}

// The kills are fed in order as body parts. The counter holds the kills and then the required
// total, and wins is compared only when the mission ends, as the result has no meaning before
// that.
struct WinCase {
    const char* name;
    std::vector<AnimalRecord> animals;
    std::vector<BodyPart> kills;
    bool ends;
    bool wins;
    std::pair<int, int> lastCounter;
};

class WinRule : public MissionFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRule, EndsWhenEveryTargetIsDead) {
    const WinCase& c = GetParam();
    Load({{LevelOf(c.animals)}});
    gc->OnStartGame();
    // EnemyKilled is told the body part but not which animal fell, so quotas and totals can only
    // be met by count.
    for (BodyPart p : c.kills) gc->EnemyKilled(p);
    EXPECT_EQ(gc->IsGameEnd(), c.ends);
    if (c.ends) {
        EXPECT_EQ(gc->IsGameWin, c.wins);
    }
    EXPECT_EQ(hud->kills.back(), c.lastCounter);
}

// The mission ends when required and extra targets together are dead, while the shown total holds
// the required ones alone. One required and one extra target with one kill therefore reads 1 of 1
// without ending, and two required plus one extra ends at 3 of 2. A head quota may be met by any
// target: a body kill and then a head kill wins, a body kill and then a leg kill loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinRule,
    ::testing::Values(
        WinCase{"OneBodyKill", {Animal(kDeer, 0, 0)}, {BodyPart::Main}, true, true, {1, 1}},
        WinCase{"QuotaOfAnyTarget", {Animal(kDeer, 0, 0, 1), Animal(kDeer, 5, 0)}, {BodyPart::Main, BodyPart::Head}, true,
                true, {2, 2}},
        WinCase{"QuotaMissed", {Animal(kDeer, 0, 0, 1), Animal(kDeer, 5, 0)}, {BodyPart::Main, BodyPart::Leg}, true,
                false, {2, 2}},
        WinCase{"LungQuota", {Animal(kBear, 0, 0, 3)}, {BodyPart::Lungs}, true, true, {1, 1}},
        WinCase{"ExtraTargetsMustFallToo", {Animal(kDeer, 0, 0), Animal(kBear, 5, 0, 0, true)}, {BodyPart::Main}, false,
                false, {1, 1}},
        WinCase{"CounterExceedsItsTotal",
                {Animal(kDeer, 0, 0), Animal(kDeer, 1, 0), Animal(kBear, 5, 0, 0, true)},
                {BodyPart::Main, BodyPart::Main, BodyPart::Main}, true, true, {3, 2}}),
    [](const ::testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

TEST_F(Mission, ExtraKillsCountTowardTheDecisiveShot) {
    Load({{LevelOf({Animal(kDeer, 0, 0), Animal(kDeer, 1, 0), Animal(kBear, 5, 0, 0, true)})}});
    // With two required targets the first kill cannot be decisive. After one kill, even of the
    // extra animal, the next would bring the count to two, so the action camera is allowed
    // although three animals must fall to end the mission.
    EXPECT_FALSE(gc->IsActionCamera(BodyPart::Main));
    gc->EnemyKilled(BodyPart::Main); // the extra one
    EXPECT_TRUE(gc->IsActionCamera(BodyPart::Main));
    EXPECT_FALSE(gc->IsGameEnd()); // the second required target is still alive
}

TEST_F(Mission, QuotasGateTheDecisiveShotAndNightVision) {
    Load({{LevelOf({Animal(kDeer, 0, 0, 1)})}});
    EXPECT_TRUE(gc->IsNightVision());
    // The open quota is reported by its hit condition, 1 for the head, and drops to 0 once it is
    // met; night vision goes off with it.
    EXPECT_EQ(gc->CurrentHitIndex(), 1);
    // This would be the last kill, but a body shot leaves the head quota unmet, so it does not
    // earn the action camera.
    EXPECT_FALSE(gc->IsActionCamera(BodyPart::Main));
    EXPECT_TRUE(gc->IsActionCamera(BodyPart::Head));
    gc->EnemyKilled(BodyPart::Head);
    EXPECT_FALSE(gc->IsNightVision());
    EXPECT_EQ(gc->CurrentHitIndex(), 0);
}

TEST_F(Mission, TheFirstEndRequestDecides) {
    Load({{LevelOf({Animal(kDeer, 0, 0)})}});
    SoundController* sound = MakeLevelSoundPlayer();
    gc->OnStartGame();
    sound->OnFinalAction(true);
    gc->EnemyKilled(BodyPart::Main); // ends as won in 3 s, and the tension stops
    EXPECT_FALSE(sound->finalActionSource->isPlaying());
    // Started again by hand so that the next check can tell an ignored end request from one that
    // stops the tension a second time.
    sound->OnFinalAction(true);
    gc->OnGameEnd(1.5f, false); // a time-out right after: ignored, the tension left alone
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_TRUE(sound->finalActionSource->isPlaying());
    // Two seconds is past the 1.5 s of the ignored request and short of the 3 s of the first one,
    // so nothing may have ended yet; the further 1.2 s carries the clock to 3.2.
    engine.Run(2.0);
    EXPECT_EQ(intro->ended, 0);
    EXPECT_TRUE(rig->activeSelf());
    engine.Run(1.2);
    EXPECT_EQ(intro->ended, 1);
    EXPECT_EQ(hud->screens.back(), ScreenName::End);
    EXPECT_FALSE(rig->activeSelf());
}

TEST_F(Mission, TheEndWaitsForGameTime) {
    Load({{LevelOf({Animal(kDeer, 0, 0)})}});
    gc->OnGameEnd(1.f, false);
    Time::SetTimeScale(0.f); // paused
    // Three seconds of frames would outlast the 1 s delay if it ran on unscaled time. After the
    // scale is restored, the full delay still has to pass, hence 1.1 s.
    engine.Run(3.0);
    EXPECT_EQ(intro->ended, 0);
    Time::SetTimeScale(1.f);
    engine.Run(1.1);
    EXPECT_EQ(intro->ended, 1);
    EXPECT_FALSE(gc->IsGameWin);
}

TEST_F(Mission, AlertsReachEverySubscriberAndShotsStartTheTension) {
    Load({{LevelOf({Animal(kDeer, 0, 0)})}});
    std::vector<int> a, b;
    auto sa = gc->Alert.Subscribe([&](int v) { a.push_back(v); });
    auto sb = gc->Alert.Subscribe([&](int v) { b.push_back(v); });
    SoundController* sound = MakeLevelSoundPlayer();
    gc->OnAlert(EnemyAlert::OnFire);
    EXPECT_TRUE(sound->finalActionSource->isPlaying());
    // Silenced first, as the sound left over from the shot would otherwise hide whether a hit
    // starts it.
    sound->OnFinalAction(false);
    gc->OnAlert(EnemyAlert::OnHit);
    EXPECT_FALSE(sound->finalActionSource->isPlaying()) << "only shots start the tension";
    bullet->playing = true;
    gc->OnAlert(EnemyAlert::OnFire);
    EXPECT_FALSE(sound->finalActionSource->isPlaying()) << "not while the bullet camera plays";
    // Subscribers get the alert as a number, 1 for a shot and 2 for a hit. The third entry shows
    // that the bullet camera holds back only the sound, not the alert itself.
    EXPECT_EQ(a, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(b, a);
}

TEST_F(Mission, ThermalWithoutSubscribersIsIgnored) {
    Load({{LevelOf({Animal(kDeer, 0, 0)})}});
    GameController::thermal.Clear(); // the scene's own view effect listens; this test wants none
    SoundController* sound = MakeLevelSoundPlayer();
    std::vector<float> scope; // the scope sound each switch played (0: none)
    // Switches the view, notes the sound it made and stops the source, so that the next reading
    // cannot pick up the previous switch.
    auto switchTo = [&](bool on) {
        gc->SetThermal(on);
        scope.push_back(Heard(*sound->soundSource));
        sound->soundSource->Stop();
    };
    switchTo(true);
    EXPECT_FALSE(gc->isThermal);
    EXPECT_EQ(scope, std::vector<float>{0.f});
    scope.clear();

    std::vector<bool> seen;
    auto sub = GameController::thermal.Subscribe([&](bool on) { seen.push_back(on); });
    switchTo(true); // before the game phase: no HUD indicator
    EXPECT_TRUE(gc->isThermal);
    EXPECT_TRUE(hud->thermal.empty());
    gc->OnStartGame();
    switchTo(true); // in the game the thermal button follows the view, at any level and both ways
    switchTo(false);
    EXPECT_EQ(hud->thermal, (std::vector<std::pair<bool, float>>{{true, 1.f}, {false, 1.f}}));
    hud->thermal.clear();
    switchTo(true);
    EXPECT_EQ(hud->thermal, (std::vector<std::pair<bool, float>>{{true, 1.f}}));
    // Four switches were heard, one before play and three during it. Asking for a view that is
    // already on still notifies, plays its sound and updates the HUD.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(scope, (std::vector<float>{0.52f, 0.52f, 0.53f, 0.52f})); // scope sounds 2 on, 3 off
    // A float argument selects the overload that stores the infrared time; it does not switch the
    // view.
    gc->SetThermal(12.5f);
    EXPECT_FLOAT_EQ(gc->thermalTime, 12.5f);
}

TEST_F(Mission, AimReadsTheWeaponSelector) {
    Load({{LevelOf({Animal(kDeer, 0, 0)})}});
    selector->aim = true;
    EXPECT_TRUE(gc->IsAim());
    EXPECT_FALSE(gc->IsEnemy());
    // Without a selector the answer is simply no, so callers need not check for one.
    gc->weaponSelector.reset();
    EXPECT_FALSE(gc->IsAim());
}

// GetModel tries the scene's own models first, then the builder for the species, and last makes a
// plain animal. The setup gives each step one species: deer in the scene, a bear builder, and
// nothing for the moose.
TEST_F(Mission, ModelsComeFromTheSceneThenTheSpeciesBuilder) {
    int built = 0;
    Load({{LevelOf({})}});
    gc->animalPrefabs[kBear] = [&](Scene& s) {
        ++built;
        return s.Create("BuiltBear");
    };
    // Without its builder the moose falls through to the last step, an object named after the
    // species that still carries the mission component.
    gc->animalPrefabs.erase(static_cast<int>(CardType::Moose));
    GameObject* preplaced = GameObject::Create("PreplacedDeer");
    // The deer placed in the scene comes before the template in the list, so it is handed out
    // first; the flag set to true on the next entry marks the one that can be copied repeatedly.
    gc->EnemyModels.push_back(AnimalModel{"deer", CardType::Deer, Ref<GameObject>(preplaced), false, {}});
    gc->EnemyModels.push_back(AnimalModel{"deers", CardType::Deer, {}, true, [](Scene& s) { return s.Create("DeerCopy"); }});
    EXPECT_EQ(gc->GetModel(kDeer), preplaced);
    EXPECT_EQ(gc->GetModel(kDeer)->name(), "DeerCopy"); // the pre-placed one served once
    EXPECT_EQ(gc->GetModel(kDeer)->name(), "DeerCopy"); // a template serves every time
    EXPECT_EQ(gc->GetModel(kBear)->name(), "BuiltBear");
    EXPECT_EQ(built, 1);
    GameObject* plain = gc->GetModel(static_cast<int>(CardType::Moose));
    EXPECT_EQ(plain->name(), "Moose");
    EXPECT_NE(plain->GetComponent<MissionAnimal>(), nullptr);
}

TEST_F(Mission, InstanceOnlyLooks) {
    // An empty scene proves that the lookup returns null instead of creating a controller, and the
    // later Load shows that it finds a new one after the scene has changed.
    engine.scenes().Register("Empty", [](Scene&) {});
    engine.scenes().LoadScene("Empty");
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_TRUE(GameObject::FindObjectsOfType<GameController>().empty()) << "asking never makes one";
    Load({{LevelOf({})}});
    EXPECT_EQ(GameController::Instance(), gc);
}

} // namespace
} // namespace qm::test
