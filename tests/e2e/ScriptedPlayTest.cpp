// Scripted missions on the real content: the wins and losses a player meets.
#include <engine/render/QualitySettings.h>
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
    std::string EndTitle() {
        auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
        return ui && ui->endTitle ? ui->endTitle->text() : "";
    }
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
        EXPECT_EQ(EndTitle(), "MISSION FAILED");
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
    EXPECT_EQ(EndTitle(), "MISSION COMPLETE");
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

TEST_F(ScriptedPlay, TheNextKeyAndTheEndButtonLoadTheFollowingMission) {
    Start(0, 0);
    Play();
    Input::Get().Press("Next");
    Step();
    Input::Get().Release("Next");
    ASSERT_TRUE(RunUntil([] { GameController* g = Gc(); return g && g->currentLevel && g->currentLevel->gameObject().name() == "Level_2"; }, 10.0));
    gc = Gc();
    EXPECT_EQ(Controller::Instance()->SelectedLevel(), 1);
    // A lost mission's button starts the same level again.
    gc->OnGameEnd(0, false);
    ASSERT_TRUE(WaitEnd(2.0));
    auto* panel = gc->gameUI->GetComponent<ResultPanel>();
    ASSERT_NE(panel, nullptr);
    Step();
    EXPECT_EQ(panel->buttonLabel->text(), "RETRY");
    panel->OnNextButton();
    Run(1.0);
    EXPECT_EQ(Controller::Instance()->SelectedLevel(), 1);
}

TEST_F(GameWorld, BootAppliesTheQualityLevelTheProfileKeeps) {
    PlayerPrefs::SetInt("QuillmoorQuality", 2);
    GameBoot::AddHeadlessDevices(engine, 1280, 720);
    GameBoot boot(engine, {QM_BINARY_DIR "/test-profiles/boot", QM_SOURCE_DIR "/content", QM_GENERATED_CONTENT_DIR "/sounds"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

} // namespace
} // namespace qm::test
