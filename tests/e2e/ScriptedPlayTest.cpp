// Scripted missions on the real content: the wins and losses a player meets.
#include <engine/ui/Text.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class ScriptedPlay : public PlayFixture {
protected:
    /// The zone of a target whose hit is the decisive kill, preferring the lungs.
    BodyComponent* DecisiveZone(AI& animal) {
        for (BodyPart p : {BodyPart::Lungs, BodyPart::Main, BodyPart::Head}) {
            if (BodyComponent* z = Zone(animal, p); z && z->IsActionCamera(gun->damage)) return z;
        }
        return nullptr;
    }
    std::string EndTitle() {
        auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
        return ui && ui->endTitle ? ui->endTitle->text() : "";
    }
    /// Fires well above every animal: a shot that alerts and hits nothing alive.
    void FireIntoTheSky() {
        AimAt(Muzzle().position() + glm::vec3(0, 60, 0) + rig->transform().forward() * 40.f);
        Fire();
    }
};

TEST_F(ScriptedPlay, ADecisiveLongShotWinsThroughTheBulletCamera) {
    Start(0, 0);
    Play();
    RaiseScope();
    auto targets = Targets();
    ASSERT_EQ(targets.size(), 1u);
    AI& deer = *targets[0];
    // The first rifle needs two lung shots for a deer; the second is the decisive one.
    int shots = 0;
    bool decisive = false;
    while (deer.IsAlive && !ActionCamera::Playing() && shots < 4) {
        BodyComponent* lungs = Zone(deer, BodyPart::Lungs);
        ASSERT_NE(lungs, nullptr);
        decisive = lungs->IsActionCamera(gun->damage);
        EXPECT_GT(glm::distance(Muzzle().position(), Centre(*lungs)), 5.f);
        AimAt([lungs] { return Centre(*lungs); });
        EXPECT_LT(AimError(Centre(*lungs)), 0.2f);
        {
            RaycastHit h;
            bool any = Physics::Raycast(Muzzle().position(), Muzzle().forward(), h, 200.f, GameLayers::ShotMask);
            printf("shot %d value %.1f hit %d %s dist %.1f target dist %.1f\n", shots, deer.Value, any, any && h.transform ? h.transform->gameObject().name().c_str() : "-", h.distance, glm::distance(Muzzle().position(), Centre(*lungs)));
        }
        Fire();
        ++shots;
        if (!ActionCamera::Playing()) Run(1.2); // the bolt
    }
    EXPECT_TRUE(decisive);
    EXPECT_GE(shots, 2);
    EXPECT_TRUE(deer.Value < deer.MaxValue || !deer.IsAlive) << "the first shot hurt";
    ASSERT_TRUE(WaitEnd(30.0)) << "the mission did not end";
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_TRUE(bulletCameraSeen);
    EXPECT_LT(minTimeScale, 0.5f) << "the slow-motion dip";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(targets[0]->IsAlive);
    EXPECT_EQ(gc->enemiesKilled, 1);
    EXPECT_EQ(EndTitle(), "MISSION COMPLETE");
}

} // namespace
} // namespace qm::test
