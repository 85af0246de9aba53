// Scripted missions on the real content: the wins and losses a player meets.
#include <engine/render/QualitySettings.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class ScriptedPlay : public PlayFixture {
protected:
    std::string Blocker() {
        RaycastHit hit;
        if (!Physics::Raycast(Muzzle().position(), Muzzle().forward(), hit, gun->range, GameLayers::ShotMask)) return "nothing hit";
        return hit.transform ? hit.transform->gameObject().name() + " at " + std::to_string(hit.distance) : "?";
    }
    /// The result screen of the mission (on the HUD's end panel).
    MissionEnd* Result() { return gc->gameUI ? gc->gameUI->GetComponentInChildren<MissionEnd>(true) : nullptr; }
    /// What the result screen opened with: "won" (the weapon progression, then the win), "lost".
    std::string Outcome() {
        Step(); // the screen opens on its first frame
        MissionEnd* end = Result();
        if (!end) return "no result screen";
        if (end->progressionObj->activeSelf() || end->winObject->activeSelf()) return "won";
        return end->loseObject->activeSelf() ? "lost" : "nothing shown";
    }
    /// Presses a button of the result screen as a finger would (it must be shown and live).
    void Press(const Ref<GameObject>& button) {
        ASSERT_TRUE(button && button->activeInHierarchy());
        auto* b = button->GetComponent<Button>();
        ASSERT_TRUE(b && b->IsInteractable());
        b->Click();
    }
    void Press(const Ref<Button>& button) { Press(Ref<GameObject>(button ? &button->gameObject() : nullptr)); }
    /// Fires high over every animal: a shot that alerts and hits nothing alive.
    void FireIntoTheSky() {
        AimAt(Muzzle().position() + glm::vec3(0, 25, 0) + rig->transform().forward() * 40.f);
        Fire();
    }
    /// Shoots at part until the animal dies or the bullet camera takes the shot.
    void HuntDown(AI& animal, BodyPart part, int maxShots = 8) {
        for (int shots = 0; animal.IsAlive && !ActionCamera::Playing() && !gc->IsGameEnd() && shots < maxShots; ++shots) {
            ASSERT_TRUE(TakeShot(animal, part)) << animal.Name << ": no clear shot, " << Blocker();
            Step();
        }
    }
    /// The end of a lost mission: the failure panel, no bullet camera, normal time.
    void ExpectLost() {
        ASSERT_TRUE(WaitEnd(10.0));
        EXPECT_FALSE(gc->IsGameWin);
        EXPECT_EQ(Outcome(), "lost");
        EXPECT_FALSE(bulletCameraSeen);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    }
};

TEST_F(ScriptedPlay, ADecisiveLongShotWinsThroughTheBulletCamera) {
    Start(0, 0);
    Play();
    RaiseScope();
    auto targets = Targets();
    ASSERT_EQ(targets.size(), 1u);
    AI& deer = *targets[0];
    // The first rifle needs three lung shots for a deer; the last is the decisive one.
    ASSERT_TRUE(TakeShot(deer, BodyPart::Lungs));
    Step();
    EXPECT_TRUE(deer.IsAlive);
    EXPECT_LT(deer.Value, deer.MaxValue) << "the first shot hurt";
    EXPECT_FALSE(bulletCameraSeen);
    HuntDown(deer, BodyPart::Lungs);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ActionCamera::Playing()) << "the decisive shot went to the bullet camera";
    EXPECT_GT(glm::distance(Muzzle().position(), Centre(*Zone(deer, BodyPart::Lungs))), 5.f);
    ASSERT_TRUE(WaitEnd(30.0)) << "the mission did not end";
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_TRUE(bulletCameraSeen);
    EXPECT_LT(minTimeScale, 0.5f) << "the slow-motion dip";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(deer.IsAlive);
    EXPECT_EQ(gc->enemiesKilled, 1);
    EXPECT_EQ(Outcome(), "won");
}

TEST_F(ScriptedPlay, AHeadShotQuotaLevelIsWonByHeadKills) {
    // Two deer; the first must fall to a head shot, and flees once hit; the second flees
    // when the first dies.
    Start(0, 9);
    Play();
    ASSERT_EQ(gc->headShot, 1);
    RaiseScope();
    auto targets = Targets();
    ASSERT_EQ(targets.size(), 2u);
    HuntDown(*targets[0], BodyPart::Head);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(targets[0]->IsAlive);
    EXPECT_EQ(gc->headShotKilled, 1);
    HuntDown(*targets[1], BodyPart::Lungs);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitEnd(30.0));
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_EQ(gc->enemiesKilled, 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(ScriptedPlay, ATargetThatEscapesLosesTheMission) {
    // The first rhino runs at the sound of a shot.
    Start(0, 13);
    Play();
    FireIntoTheSky();
    Run(0.5);
    AI* runner = nullptr;
    for (AI* a : Targets()) {
        if (a->IsAlert) runner = a;
    }
    ASSERT_NE(runner, nullptr) << "no target took fright";
    ASSERT_TRUE(RunUntil([this] { return gc->IsGameEnd(); }, 90.0)) << "it never got away";
    EXPECT_TRUE(runner->IsAlive);
    ExpectLost();
}

TEST_F(ScriptedPlay, AChargeThatReachesThePlayerLosesTheMission) {
    // The boar close by (not a target) charges at the sound of a shot.
    Start(0, 6);
    Play();
    AI* boar = nullptr;
    for (AI* a : Animals()) {
        const float d = glm::distance(a->transform().position(), rig->transform().position());
        if (!boar || d < glm::distance(boar->transform().position(), rig->transform().position())) boar = a;
    }
    ASSERT_NE(boar, nullptr);
    FireIntoTheSky();
    ASSERT_TRUE(RunUntil([this] { return gc->IsGameEnd(); }, 60.0)) << "the charge never arrived";
    EXPECT_LT(glm::distance(boar->transform().position(), rig->transform().position()), boar->AttackDistance + 3.f);
    ExpectLost();
}

TEST_F(ScriptedPlay, RunningOutOfTimeLosesTheMission) {
    Start(0, 29);
    const int limit = gc->currentLevel->LevelTime;
    ASSERT_GT(limit, 0);
    Play();
    Run(limit - 3.0);
    EXPECT_FALSE(gc->IsGameEnd());
    ASSERT_TRUE(RunUntil([this] { return gc->IsGameEnd(); }, 6.0));
    ExpectLost();
    EXPECT_EQ(gc->enemiesKilled, 0);
}

TEST_F(ScriptedPlay, AWonMissionPaysThroughTheResultScreenAndGoesHome) {
    Start(0, 0);
    Controller& c = *Controller::Instance();
    const int gold = c.Gold(), cash = c.Cash(), xps = c.Xps(), energy = c.Energy(), level = c.Level();
    const int reward = gc->currentLevel->CashReward, xp = gc->currentLevel->LevelXp;
    Play();
    gc->enemiesKilled = 1;
    gc->OnGameEnd(0, true);
    ASSERT_TRUE(WaitEnd(2.0));
    ASSERT_EQ(Outcome(), "won");
    MissionEnd* end = Result();
    ASSERT_TRUE(RunUntil([&] { return end->progressionNoThanksBtn->activeSelf(); }, 10.0));
    Press(end->progressionNoThanksBtn);
    ASSERT_TRUE(RunUntil([&] { return end->NoThanks->gameObject().activeSelf(); }, 15.0));
    EXPECT_EQ(c.Gold() - gold, reward + 5 + xp);
    EXPECT_EQ(c.Cash() - cash, reward);
    EXPECT_EQ(c.Xps() - xps, xp);
    EXPECT_EQ(c.Energy() - energy, 1);
    EXPECT_EQ(c.Level(), level + 1);
    EXPECT_EQ(end->CoinsTxt->text(), c.GetGold());
    Press(end->NoThanks);
    auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
    ASSERT_TRUE(RunUntil([&] { return ui->current == ScreenName::Loading; }, 5.0)) << "the coins landed, then home";
}

TEST_F(ScriptedPlay, ALostMissionPaysTheKillBonusAndHomeLeaves) {
    Start(0, 1);
    Controller& c = *Controller::Instance();
    const int gold = c.Gold(), cash = c.Cash(), level = c.Level();
    Play();
    gc->enemiesKilled = 2;
    gc->OnGameEnd(0, false);
    ASSERT_TRUE(WaitEnd(2.0));
    ASSERT_EQ(Outcome(), "lost");
    MissionEnd* end = Result();
    ASSERT_TRUE(RunUntil([&] { return end->IsRewardDone(); }, 10.0));
    EXPECT_EQ(c.Gold() - gold, 10);
    EXPECT_EQ(c.Cash(), cash);
    EXPECT_EQ(c.Level(), level);
    Press(end->Home);
    auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
    EXPECT_EQ(ui->current, ScreenName::Loading);
}

TEST_F(GameWorld, BootAppliesTheQualityLevelTheProfileKeeps) {
    PlayerPrefs::SetInt("QuillmoorQuality", 2);
    GameBoot::AddHeadlessDevices(engine, 1280, 720);
    GameBoot boot(engine, {QM_BINARY_DIR "/test-profiles/boot", QM_SOURCE_DIR "/content", QM_GENERATED_CONTENT_DIR "/sounds"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

} // namespace
} // namespace qm::test
