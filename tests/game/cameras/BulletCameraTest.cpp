/*
 * Follows one armed shot frame by frame: release of the bullet, flight, stop before the animal,
 * damage, slow motion, and the fade that ends the mission. A test first builds the bullet camera,
 * then the animal, then arms the shot, because arming needs both; after that the state changes as
 * frames are run. Tests that loop over cases create a new engine and controller for each case, so
 * game time, time scale and mission state start afresh.
 */
#include "CamerasFixture.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace qm::test {
namespace {

class BulletCamera : public CamerasFixture {};

TEST_F(BulletCamera, ReleasesTheBulletOnceWhenTheShotIsArmed) {
    BuildBullet();
    Quarry deer = Animal(20.f);
    engine.RunFrames(2);
    EXPECT_FALSE(action->Bullet->activeSelf()); // idle until armed
    EXPECT_FALSE(GameController::ActionCameraPlaying());

    Arm(deer, 55.f);
    EXPECT_TRUE(action->IsPlay);
    EXPECT_TRUE(GameController::ActionCameraPlaying());
    EXPECT_FALSE(deer.anim->enabled()); // frozen
    // Arming sets the playing state and freezes the animal within the call, but the bullet itself
    // appears on the next frame.
    engine.RunFrames(1);
    EXPECT_TRUE(action->Bullet->activeSelf());
    EXPECT_EQ(action->currentBullet.get(), action->Bullet.get());
    EXPECT_FALSE(mainCamera->enabled());
    ASSERT_FALSE(hud->screens.empty());
    EXPECT_EQ(hud->screens.back().first, ScreenName::Action);

    // A second request while flying changes nothing: the shot stays the first one.
    Quarry other = Animal(5.f);
    Arm(other, 1.f);
    EXPECT_EQ(action->TargetPoint.get(), deer.zone);
    EXPECT_FLOAT_EQ(action->weaponDamage, 55.f);
    EXPECT_TRUE(other.anim->enabled());
}

TEST_F(BulletCamera, LongShotsRaiseBothCruisingSpeedsInProportion) {
    struct Case { float distance, speed; };
    // The expected speed is 5 * distance / 45, but not below 5: 90 gives 10 and 135 gives 15,
    // while 30 would give 3.3 and stays at 5.
    for (Case c : {Case{90.f, 10.f}, Case{45.f, 5.f}, Case{30.f, 5.f}, Case{135.f, 15.f}}) {
        Engine fresh;
        // gc has to point at the new engine's controller before BuildBullet, which stores the
        // action camera in it.
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        BuildBullet();
        Arm(Animal(c.distance));
        fresh.RunFrames(1);
        EXPECT_NEAR(travel->maxSpeed, c.speed, 1e-4f) << c.distance;
        EXPECT_NEAR(travel->minSpeed, c.speed, 1e-4f) << c.distance;
        EXPECT_NEAR(travel->speedChangeDistance, c.distance * 0.25f, 1e-3f) << c.distance;
    }
}

TEST_F(BulletCamera, ShotStylesWrapIntoTheListBothWays) {
    EXPECT_EQ(BulletTravel::StyleIndex(4, 3), 1u);
    EXPECT_EQ(BulletTravel::StyleIndex(3, 3), 0u);
    EXPECT_EQ(BulletTravel::StyleIndex(-1, 3), 2u);
    // In C++ -4 % 3 is -1, so a plain remainder is no valid index; adding the list size gives 2.
    EXPECT_EQ(BulletTravel::StyleIndex(-4, 3), 2u);
    for (auto [id, distance] : {std::pair{4, 2.f}, {-1, 3.f}, {0, 1.f}}) {
        Engine fresh;
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        // Id 4 picks slot 1, -1 picks slot 2 and 0 picks slot 0. Each mask distance is its action
        // distance plus 9, so one expected number checks both.
        BuildBullet({{"Behind", 1.f, 10.f}, {"Beside", 2.f, 11.f}, {"Around", 3.f, 12.f}});
        Arm(Animal(30.f, id));
        fresh.RunFrames(1);
        EXPECT_FLOAT_EQ(travel->actionDistance, distance) << id;
        EXPECT_FLOAT_EQ(travel->maskDistance, distance + 9.f) << id;
        EXPECT_EQ(travel->tempActionId, id);
        EXPECT_FLOAT_EQ(rig->GetFloat("ActionId"), static_cast<float>(id)); // the rig gets the animal's own id
    }
}

TEST_F(BulletCamera, ArrivesAtTheStyleDistanceWithoutReachingTheCollider) {
    BuildBullet({{"Around", 3.f, 6.f}});
    Quarry deer = Animal(20.f);
    Arm(deer, 70.f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(travel->BulletSpeed, 0.1f); // it creeps for the first second
    Transform* rigRoot = rig->transform().parent();
    float leftAt = -1.f;
    // RunUntil evaluates the condition before each frame, so the lambda also serves as a probe: it
    // stores the distance at the first frame where the rig has no parent. The negative start value
    // means not seen yet.
    RunUntil([&] {
        if (leftAt < 0 && rigRoot->parent() == nullptr) leftAt = travel->fromDistance;
        return deer.Damaged();
    });
    ASSERT_TRUE(deer.Damaged());
    const glm::vec3 at = travel->transform().position();
    // The bullet moves in whole frame steps, so it stops somewhat inside the style distance of 3
    // rather than exactly on it.
    EXPECT_LE(glm::distance(at, deer.hit), 3.f);
    EXPECT_GT(glm::distance(at, deer.hit), 2.f); // stopped there, never touched the collider
    EXPECT_FLOAT_EQ(deer.ai->Value, 30.f);        // the weapon's damage, on the body zone
    EXPECT_NEAR(glm::distance(travel->hitPoint, deer.hit), 0.f, 1e-4f); // the collider's nearest point
    EXPECT_TRUE(deer.anim->enabled());            // let go again
    EXPECT_FALSE(action->IsPlay);
    EXPECT_TRUE(travel->isTrigger);
    EXPECT_EQ(rig->GetInteger("State"), 2);
    EXPECT_FALSE(travel->bulletModel->activeSelf());
    EXPECT_FALSE(lens->activeSelf());
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_EQ(blood->transform().parent(), &deer.zone->transform());
    EXPECT_NEAR(glm::distance(blood->transform().position(), deer.hit), 0.f, 1e-4f);
    // The rig was left behind near the mask distance and stays put while the bullet is done.
    EXPECT_GT(leftAt, 3.f);
    EXPECT_LT(leftAt, 6.f);

    const glm::vec3 stop = travel->transform().position();
    engine.RunFrames(30);
    EXPECT_EQ(travel->transform().position(), stop);
    EXPECT_FLOAT_EQ(deer.ai->Value, 30.f); // once
}

TEST_F(BulletCamera, SlowMotionDipsToAFifthAndBackOnRealFrameTime) {
    BuildBullet();
    Quarry deer = Animal(8.f, 0, false);
    Arm(deer);
    RunUntil([&] { return deer.Damaged(); });
    ASSERT_TRUE(deer.Damaged());
    EXPECT_TRUE(travel->IsSlowMotion());

    std::vector<float> scales;
    float lowestAt = 0.f, real = 0.f, lowest = 1.f;
    while (travel->IsSlowMotion() && real < 10.f) {
        engine.Frame(1.0 / 60);
        real += 1.f / 60;
        scales.push_back(Time::timeScale());
        // The small margin makes lowestAt the first frame at the minimum, so rounding noise at the
        // bottom cannot move it later.
        if (Time::timeScale() < lowest - 1e-6f) {
            lowest = Time::timeScale();
            lowestAt = real;
        }
    }
    EXPECT_NEAR(lowest, 0.2f, 1e-4f);
    EXPECT_NEAR(lowestAt, 1.f / 3.f, 0.04f); // down in a third of a real second
    EXPECT_NEAR(real, 1.f / 3.f + 2.f, 0.06f); // back up over two real seconds, though game time crawls
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // At 60 frames a second, lowestAt * 60 is the index at the bottom of the dip; from there on
    // the scale may only rise or hold.
    EXPECT_TRUE(std::is_sorted(scales.begin() + static_cast<long>(lowestAt * 60), scales.end()));
}

TEST_F(BulletCamera, WaitBeforeTheFadeStretchesInSlowMotionAndEndsTheMissionWon) {
    BuildBullet();
    Quarry deer = Animal(8.f, 0, false); // a kill that does not end the mission itself
    Arm(deer, 100.f);
    RunUntil([&] { return deer.Damaged(); });
    EXPECT_FALSE(deer.ai->IsAlive);
    EXPECT_FALSE(gc->IsGameEnd());
    const float real = RunUntil([&] { return gc->IsGameEnd(); });
    // If both ramps are straight, the average scale is 0.6, so the 2.33 real seconds of slow
    // motion hold 1.4 game seconds. The remaining 0.6 pass at normal speed, which makes 2.93 real
    // seconds about 2 game seconds.
    EXPECT_NEAR(real, 2.93f, 0.1f);
    EXPECT_TRUE(gc->IsGameWin);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_FALSE(rig->transform().parent()->gameObject().activeSelf());
}

TEST_F(BulletCamera, FadeNeverOverridesTheEndTheKillDecided) {
    for (bool quotaMet : {true, false}) {
        Engine fresh;
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        hud = GameObject::Create("HUD")->AddComponent<RecordingHud>();
        gc->gameUI = hud;
        gc->enemies = 1;
        // The shot hits the body zone, so a required head shot stays open: the same kill ends the
        // mission won with quota 0 and lost with quota 1.
        gc->headShot = quotaMet ? 0 : 1;
        // RunUntil steps current, not the fixture's engine, so it must be redirected to this
        // case's engine.
        current = &fresh;
        BuildBullet();
        Quarry deer = Animal(8.f);
        Arm(deer, 100.f); // the kill counts and ends the mission
        RunUntil([&] { return deer.Damaged(); });
        ASSERT_TRUE(gc->IsGameEnd());
        const float impact = Time::time();
        RunUntil([&] { return hud->Showed(ScreenName::End); });
        EXPECT_EQ(gc->IsGameWin, quotaMet);
        ASSERT_TRUE(hud->Showed(ScreenName::End));
        // Both times are game time, so the slow motion does not stretch the 3 seconds.
        EXPECT_NEAR(hud->screens.back().second - impact, 3.f, 0.05f) << quotaMet; // the kill's delay, not the fade's
    }
}

TEST_F(BulletCamera, ABulletWithoutAZoneStillLandsAndTheGameSpeedRecovers) {
    BuildBullet();
    Quarry deer = Animal(6.f);
    Arm(deer);
    engine.RunFrames(2);
    GameObject::Destroy(&deer.ai->gameObject());
    RunUntil([&] { return travel->isTrigger; });
    EXPECT_TRUE(travel->isTrigger);
    // Destroying the bullet mid-dip must not leave the game slowed down.
    engine.RunFrames(5);
    // Makes sure the dip is under way. Undisturbed, the recovery would take over two real seconds,
    // so a scale of 1 one frame after the destruction cannot come from the normal ramp.
    ASSERT_LT(Time::timeScale(), 1.f);
    GameObject::Destroy(&travel->gameObject());
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

} // namespace
} // namespace qm::test
