/*
 * Fires rays at box-made animals, or damages a zone directly, and checks the health left, the
 * banners, the order of the alerts and the mission's counters. A shot picks a zone on its line,
 * the zone scales the damage for its animal, and a target's death moves the counters. Mission sets
 * how many kills are needed: with several still open a kill is not decisive and its damage is
 * applied at once, while the last one may go to the bullet camera instead. A frame runs after the
 * set-up and before the first shot, so that the new components have started.
 */
#include <engine/core/Time.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <game/data/Controller.h>

#include <map>

#include "AnimalFixture.h"

namespace qm::test {
namespace {

using HitZones = AnimalFixture;

constexpr int kFire = 1, kHit = 2, kDeath = 3, kTargetDeath = 4;

// A zone of `part` placed straight in front of the lungs, on the shot's line.
BodyComponent* ZoneInFront(Animal* a, BodyPart part) {
    // Hangs under the model, like the zones MakeAnimal builds, so that it belongs to the same
    // animal.
    GameObject* z = GameObject::Create("Front", a->transform().GetChild(0));
    // The 0.3 m box spans z from -1.75 to -1.45, ahead of the body's face at -1, and is level with
    // the lungs.
    z->transform().SetLocalPosition({0, 1.2f, -1.6f});
    z->SetLayer(GameLayers::Animal);
    z->AddComponent<BoxCollider>(glm::vec3(0.3f));
    auto* b = z->AddComponent<BodyComponent>();
    b->currentPart = part;
    return b;
}

TEST_F(HitZones, LungsOnTheLineWinOverTheZoneTheBulletMeetsFirst) {
    Mission(3); // never decisive
    for (BodyPart front : {BodyPart::Head, BodyPart::Leg}) {
        SCOPED_TRACE(static_cast<int>(front));
        // Each part gets its own lane 10 m or more from the other, so the first animal is not on
        // the second shot's line.
        Animal* a = MakeAnimal({static_cast<float>(front) * 10.f, 0, 0});
        ZoneInFront(a, front);
        raycastfire* f = MakeFirer({a->transform().position().x, 1.2f, -20});
        engine.RunFrames(1);
        f->fire();
        EXPECT_FLOAT_EQ(a->Value, 40.f) << "scored on the lungs, not the head (120) or the leg (6)";
        // Stops the test here if no banner came, because back() on an empty vector is undefined.
        ASSERT_FALSE(hud->banners.empty());
        EXPECT_EQ(hud->banners.back(), static_cast<int>(BodyPart::Lungs));
    }
}

TEST_F(HitZones, LungsOfAnAnimalBehindTakeTheShotUnlessThatAnimalIsDead) {
    Mission(3);
    // The body spans x from -0.1 to 0.7 and so covers the line at x = 0; the lungs span 0.15 to
    // 0.45 and miss it.
    Animal* front = MakeAnimal({0.3f, 0, 0}); // its body is on the line, its lungs are not
    Animal* behind = MakeAnimal({0, 0, 6});
    raycastfire* f = MakeFirer({0, 1.2f, -20});
    engine.RunFrames(1);
    f->fire();
    EXPECT_FLOAT_EQ(front->Value, 100.f);
    EXPECT_FLOAT_EQ(behind->Value, 40.f);
    // The second hit takes the 40 left down to -20, which makes the animal behind a corpse for the
    // third shot.
    f->fire();
    ASSERT_FALSE(behind->IsAlive);
    f->fire(); // a corpse's lungs do not swallow the shot meant for the living animal
    EXPECT_FLOAT_EQ(front->Value, 40.f);
}

TEST_F(HitZones, DamageIsScaledByZone) {
    Mission(3);
    struct Case {
        BodyPart part;
        float left;
        bool alive;
    };
    // From 100 health, 60 damage leaves -20 on the head (twice 60), 40 on lungs and body (once)
    // and 94 on the leg (a tenth, 6).
    for (Case c : {Case{BodyPart::Head, -20.f, false}, Case{BodyPart::Lungs, 40.f, true}, Case{BodyPart::Main, 40.f, true},
                   Case{BodyPart::Leg, 94.f, true}}) {
        SCOPED_TRACE(static_cast<int>(c.part));
        Zones z;
        Animal* a = MakeAnimal({0, 0, 50.f + static_cast<float>(c.part) * 10.f}, &z);
        engine.RunFrames(1);
        BodyComponent* zone = c.part == BodyPart::Head ? z.head : c.part == BodyPart::Lungs ? z.lungs : c.part == BodyPart::Leg ? z.leg : z.body;
        zone->Damage(60, zone->transform().position());
        EXPECT_FLOAT_EQ(a->Value, c.left);
        EXPECT_EQ(a->IsAlive, c.alive);
        EXPECT_EQ(zone->IsAlive(), c.alive);
    }
}

TEST_F(HitZones, ADeadAnimalTakesNoDamageSoundOrBanner) {
    Mission(3);
    Zones z;
    Animal* a = MakeAnimal({0, 0, 0}, &z);
    engine.RunFrames(1);
    z.body->Damage(30, {});
    // Sounded also stops the source, so the next check hears only a new sound.
    EXPECT_TRUE(Sounded()) << "a hit that does not kill plays the sound too";
    // The body hit left 70; the head doubles 60 to 120 and kills.
    z.head->Damage(60, {});
    ASSERT_FALSE(a->IsAlive);
    EXPECT_TRUE(Sounded());
    const float left = a->Value;
    const auto bannerCount = hud->banners.size();
    const auto alertCount = alerts.size();
    const int killed = gc->enemiesKilled;
    z.lungs->Damage(60, {});
    z.head->Damage(60, {});
    EXPECT_FLOAT_EQ(a->Value, left);
    EXPECT_FALSE(Sounded());
    EXPECT_EQ(hud->banners.size(), bannerCount);
    EXPECT_EQ(alerts.size(), alertCount);
    EXPECT_EQ(gc->enemiesKilled, killed);
    // A shot at the corpse raises no hit, only the shot itself.
    raycastfire* f = MakeFirer({0, 1.2f, -20});
    // The recorder still holds the alerts of the kill, which would hide what this shot raises.
    alerts.clear();
    f->fire();
    EXPECT_EQ(alerts, (std::vector<int>{kFire}));
}

TEST_F(HitZones, AKillingShotAlertsTargetDeathDeathHitThenFire) {
    // Two kills are required, so this one does not end the mission or go to the bullet camera.
    Mission(2);
    Animal* a = MakeAnimal({0, 0, 0});
    gc->enemyObjs.push_back(Ref<GameObject>(&a->gameObject()));
    // At a height of 1.8 the ray meets the head (1.6 to 2.0) and passes above the lungs, whose top
    // is at 1.35. Otherwise the lungs would win.
    raycastfire* f = MakeFirer({0, 1.8f, -20}); // the head's line, clear of the lungs
    engine.RunFrames(1);
    f->fire();
    EXPECT_FALSE(a->IsAlive);
    // The damage is applied inside the shot, so the deaths are heard before the hit, and the
    // firer's own alert comes last.
    EXPECT_EQ(alerts, (std::vector<int>{kTargetDeath, kDeath, kHit, kFire}));
    EXPECT_EQ(gc->enemiesKilled, 1);
    EXPECT_EQ(gc->headShotKilled, 1);
    EXPECT_TRUE(gc->enemyObjs.empty());
    EXPECT_EQ(a->transform().GetChild(0)->FindDeep("Head")->gameObject().tag(), "Animal");
}

TEST_F(HitZones, ANonTargetDeathChangesNoMissionCounter) {
    // Every quota stands at one, so a single death counted by mistake would show in a counter or
    // end the mission.
    Mission(1, 1, 1);
    Zones z;
    Animal* a = MakeAnimal({0, 0, 0}, &z);
    a->IsTarget = false;
    gc->enemyObjs.push_back(Ref<GameObject>(&a->gameObject()));
    engine.RunFrames(1);
    EXPECT_FALSE(z.head->IsActionCamera(60)) << "not a target";
    z.head->Damage(60, {});
    EXPECT_FALSE(a->IsAlive);
    // The zone is damaged without a firer, so no hit or fire alert is due; the missing target
    // alert is what matters.
    EXPECT_EQ(alerts, (std::vector<int>{kDeath}));
    EXPECT_EQ(gc->enemiesKilled, 0);
    EXPECT_EQ(gc->headShotKilled, 0);
    EXPECT_EQ(gc->lungsShotKilled, 0);
    EXPECT_EQ(gc->enemyObjs.size(), 1u);
    EXPECT_FALSE(gc->IsGameEnd());
}

TEST_F(HitZones, ADecisiveKillArmsTheBulletCameraOnlyBeyondFiveMetres) {
    Mission(1, 1);
    GameObject* camObj = GameObject::Create("WeaponCamera");
    auto* weaponCam = camObj->AddComponent<Camera>();
    // Starts with the weapon layer visible, so that a mask of 0 after the shot shows the weapon
    // was hidden.
    weaponCam->cullingMask = GameLayers::Bit(GameLayers::Weapon);

    Zones z;
    Animal* far = MakeAnimal({0, 0, 0}, &z);
    // The head's face is at z = -1.55, so the shot travels 8.45 m and passes the five metre limit.
    raycastfire* f = MakeFirer({0, 1.8f, -10});
    f->weaponcamera = weaponCam;
    engine.RunFrames(1);
    // The question is whether this damage would kill: 60 on the body leaves 40, on the leg 94, but
    // the head's 120 is fatal.
    EXPECT_FALSE(z.body->IsActionCamera(60)) << "a hit that would not kill";
    EXPECT_FALSE(z.leg->IsActionCamera(60));
    EXPECT_TRUE(z.head->IsActionCamera(60));
    f->fire();
    ASSERT_EQ(bulletCamera->armed.size(), 1u);
    EXPECT_EQ(bulletCamera->armed[0].zone, z.head);
    EXPECT_FLOAT_EQ(bulletCamera->armed[0].damage, 60.f);
    EXPECT_NEAR(bulletCamera->armed[0].point.z, -1.55f, 1e-3f);
    EXPECT_FLOAT_EQ(far->Value, 100.f) << "the bullet camera applies the damage on arrival";
    // Only the shot itself is heard; hit and death have to wait until the bullet arrives.
    EXPECT_EQ(alerts, (std::vector<int>{kFire}));
    EXPECT_TRUE(hud->banners.empty());
    EXPECT_EQ(weaponCam->cullingMask, 0u);
    EXPECT_FALSE(far->anim->enabled()) << "frozen for the bullet camera";
    EXPECT_EQ(z.head->gameObject().transform().childCount(), 0u) << "no impact effect";

    // The same decisive kill from 3 m is applied at once.
    bulletCamera->playing = false;
    // The first animal is still alive, so the mission's one kill is open and this shot is decisive
    // as well. Only the distance differs.
    bulletCamera->armed.clear();
    alerts.clear();
    Zones near;
    Animal* close = MakeAnimal({30, 0, 0}, &near);
    raycastfire* g = MakeFirer({30, 1.8f, -1.55f - 3.f});
    g->UseDefaultImpacts();
    engine.RunFrames(1);
    g->fire();
    EXPECT_TRUE(bulletCamera->armed.empty());
    EXPECT_FALSE(close->IsAlive);
    EXPECT_EQ(alerts, (std::vector<int>{kTargetDeath, kDeath, kHit, kFire}));
    EXPECT_EQ(near.head->gameObject().transform().childCount(), 1u) << "blood on the zone";
}

TEST_F(HitZones, ShotsPushBodiesAndLeaveTheSurfaceEffect) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0, 1, 0});
    crate->SetTag("wood");
    crate->AddComponent<BoxCollider>(glm::vec3(1));
    auto* rb = crate->AddComponent<Rigidbody>();
    // Without gravity the crate stays on the line, and a velocity along z can only come from the
    // shot.
    rb->SetUseGravity(false);
    raycastfire* f = MakeFirer({0, 1, -10});
    f->UseDefaultImpacts();
    engine.RunFrames(1);
    f->fire();
    EXPECT_EQ(crate->transform().childCount(), 1u);
    // The effect is attached at once, but the push shows in the velocity only after physics has
    // stepped.
    engine.RunFrames(5);
    EXPECT_GT(rb->velocity().z, 0.f);
    // No hit alert is due, since the shot struck no animal.
    EXPECT_EQ(alerts, (std::vector<int>{kFire}));
}

TEST_F(HitZones, TheFinderShowsTheAnimalAndZoomsOncePerObject) {
    MakeController().SetZoomlvl(3);
    MakeAnimal({0, 0, 40});
    raycastfire* f = MakeFirer({0, 1.2f, 0});
    engine.RunFrames(1);
    f->EnemyFinder();
    ASSERT_EQ(hud->enemyTexts.size(), 1u);
    EXPECT_EQ(hud->enemyTexts[0].first, "Deer");
    // The distance runs to the body's front face: 40 less half of its 2 m length.
    EXPECT_NEAR(hud->enemyTexts[0].second, 39.f, 1e-3f);
    EXPECT_TRUE(f->IsEnemy);
    // 39 m is over the limit of 10 x 3, so 30 is passed on.
    EXPECT_EQ(zoom->zooms, (std::vector<float>{30.f})) << "capped at 10 x the zoom level";
    f->EnemyFinder();
    EXPECT_EQ(zoom->zooms.size(), 1u) << "the same object zoom->zooms once";
    // Five metres to the side the ray meets no animal, which must clear the name and the distance.
    f->transform().SetPosition({5, 1.2f, 0});
    f->EnemyFinder();
    EXPECT_EQ(hud->enemyTexts.back(), (std::pair<std::string, float>{"", 0.f}));
    EXPECT_FALSE(f->IsEnemy);
    f->transform().SetPosition({0, 1.2f, 0});
    f->EnemyFinder();
    EXPECT_EQ(zoom->zooms.size(), 1u) << "looking back at the same object does not zoom again";
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

TEST_F(HitZones, AFatalShotReachesTheRecordsWithItsLength) {
    MakeController();
    Mission(3);
    GameObject* eye = GameObject::Create("PlayerCamera");
    eye->transform().SetPosition({0, 1.2f, -20});
    // The length of a shot is measured from this camera, so it stands where the firer does.
    gc->mainCamera = Ref<Camera>(eye->AddComponent<Camera>());
    // With 50 health, a lung hit of 60 kills with the first shot.
    Animal* a = MakeAnimal({0, 0, 40}, nullptr, false, 50);
    raycastfire* f = MakeFirer({0, 1.2f, -20});
    engine.RunFrames(1);
    f->fire();
    ASSERT_FALSE(a->IsAlive);
    f->fire(); // the corpse counts once
    std::map<std::string, float> stats;
    // Collected by id, so the checks do not depend on the order of the statistics; an id that is
    // absent reads as 0.
    for (const Statistic::Item& s : controller->statistics()) stats[s.id] = s.Count;
    EXPECT_EQ(stats["Kills"], 1.f);
    EXPECT_EQ(stats["LungShots"], 1.f);
    EXPECT_EQ(stats["HeadShots"], 0.f);
    EXPECT_EQ(stats["Deer"], 1.f);
    // The lungs' face is at z = 40 - 0.4 - 0.2 = 39.4, which is 59.4 m from the eye at -20.
    EXPECT_NEAR(stats["LongestShot"], 59.4f, 0.5f); // from the eye to the lungs' face
}

} // namespace
} // namespace qm::test
