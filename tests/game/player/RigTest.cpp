/*
 * Drives the player rig through real engine frames and checks turning, sidestepping, walking,
 * death, weapon switching and weapon looks. Tests that call Build get a loaded scene, a started
 * game and 1.5 s of running, so the rifle is already up. They then set the static UITouch fields
 * or press buttons, run frames at 60 to the second, and read the components back. Settings that
 * the rig must find when it starts are made before Build. The skin test runs an engine of its own,
 * and the noise test needs none.
 */
#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <game/player/Lightflicker.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/ui/Text.h>
#include <game/player/WeaponComponent.h>

#include "RigFixture.h"

namespace qm::test {

using RigTest = RigFixture;

namespace {

/// Yaw of the rig around the world up, degrees in (-180, 180].
float Yaw(const GameObject& o) { return WrapAngle(o.transform().eulerAngles().y); }

} // namespace

TEST_F(RigTest, DragStaysWithinYawAndPitchLimits) {
    Build();
    struct Case { glm::vec2 drag; float yaw, pitch; };
    // The second drag starts where the first left the view, so it has to carry the yaw from 45 to
    // -45 and the pitch from about 70 to -70 within its own 30 frames.
    for (const Case c : {Case{{5000, 5000}, 45, 70}, Case{{-5000, -5000}, -45, -70}}) {
        UITouch::isTouch = true;
        for (int i = 0; i < 30; ++i) {
            UITouch::touchValue = c.drag;
            engine.RunFrames(1);
        }
        EXPECT_FLOAT_EQ(yaw->rotationX(), c.yaw);
        EXPECT_NEAR(pitch->rotationY, c.pitch, 0.05f) << "the sway rides on the clamp";
        UITouch::isTouch = false;
        Run(2.f);
        EXPECT_NEAR(Yaw(*rig), c.yaw, 0.5f) << "the rig follows the yaw";
    }
}

TEST_F(RigTest, ScopedDragTurnsThreeTimesSlower) {
    Build();
    auto turn = [&](bool aim) {
        if (aim) In().Press("Aim"); else In().Release("Aim");
        engine.RunFrames(1);
        // The starting angles are read after a frame in the new aim state, so the differences hold
        // one frame of drag and not the change of aim.
        const float x0 = yaw->rotationX();
        const float y0 = pitch->rotationY;
        UITouch::isTouch = true;
        UITouch::touchValue = {10, 10};
        engine.RunFrames(1);
        UITouch::isTouch = false;
        UITouch::touchValue = {0, 0};
        return glm::vec2(yaw->rotationX() - x0, pitch->rotationY - y0);
    };
    const glm::vec2 hip = turn(false);
    const glm::vec2 scoped = turn(true);
    // Hip and scoped turns are measured against the same degrees per pixel, so the factor of three
    // comes from aiming alone. Pitch gets a wider tolerance than yaw because the sway is part of
    // it.
    const float tenPixels = 10.f * UITouch::DegreesPerPixel(65.f);
    EXPECT_NEAR(hip.x, tenPixels, 1e-4f);
    EXPECT_NEAR(scoped.x, tenPixels / 3.f, 1e-4f);
    EXPECT_NEAR(hip.y, tenPixels, 0.01f);
    EXPECT_NEAR(scoped.y, tenPixels / 3.f, 0.01f);
}

TEST_F(RigTest, TheProfilesLookSpeedAndInvertApply) {
    MakeController();
    // Set before Build, so the rig starts with them. A sensitivity of 2 makes a drag of 10 pixels
    // count as 20, and the inversion changes the sign of the pitch but not of the yaw.
    controller->SetLookSensitivity(2.f);
    controller->SetLookInvert(true);
    Build();
    const float x0 = yaw->rotationX(), y0 = pitch->rotationY;
    UITouch::isTouch = true;
    UITouch::touchValue = {10, 10};
    engine.RunFrames(1);
    const float twentyPixels = 20.f * UITouch::DegreesPerPixel(65.f);
    EXPECT_NEAR(yaw->rotationX() - x0, twentyPixels, 1e-4f);
    EXPECT_NEAR(pitch->rotationY - y0, -twentyPixels, 0.01f) << "dragging up looks down";
}

TEST_F(RigTest, PitchFreezesWhileTheBulletCameraPlaysButYawDoesNot) {
    Build();
    bullet->playing = true;
    const float y0 = pitch->rotationY;
    const glm::quat r0 = pitch->transform().localRotation();
    UITouch::isTouch = true;
    UITouch::touchValue = {10, 10};
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(pitch->rotationY, y0);
    // Comparing the rotation as well as the angle shows that the sway stands still too, since it
    // would otherwise move the view during these five frames.
    EXPECT_EQ(pitch->transform().localRotation(), r0);
    // A held touchValue is applied again on every frame: 5 frames of 10 pixels make 50.
    EXPECT_NEAR(yaw->rotationX(), 50.f * UITouch::DegreesPerPixel(65.f), 1e-3f);
}

TEST_F(RigTest, ShootAfterZoomLockBlocksSidewaysTurningOnly) {
    Build();
    // The lock is set by hand here. The rifle itself holds this flag false while its scope
    // settles, when ShootAfterZoom is on.
    gun->_ShootAfterZoom = false;
    const float y0 = pitch->rotationY;
    UITouch::isTouch = true;
    UITouch::touchValue = {10, 10};
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(yaw->rotationX(), 0.f);
    EXPECT_NEAR(pitch->rotationY - y0, 10.f * UITouch::DegreesPerPixel(65.f), 0.01f);
}

TEST_F(RigTest, SidestepMovesAlongItsLineAndBothButtonsGoLeft) {
    Build();
    const glm::vec3 start = rig->transform().position();
    // The right direction is kept from the start, so the dot products below give a signed distance
    // along the sidestep line, negative to the left.
    const glm::vec3 right = rig->transform().right();
    // A quick tap carries on for 0.3 s: about 0.6 m at 2 m/s.
    Tap("Left");
    In().Release("Left");
    Run(1.f);
    const float tapped = glm::dot(rig->transform().position() - start, right);
    EXPECT_NEAR(tapped, -0.6f, 0.1f);
    EXPECT_FALSE(pc->running);
    // Both buttons: toward the left end, stopping within 0.4 m of it.
    In().Press("Left");
    In().Press("Right");
    Run(3.f);
    const float both = glm::dot(rig->transform().position() - start, right);
    EXPECT_LT(both, -1.5f);
    EXPECT_GE(both, -2.f);
    In().Release("Left");
    In().Press("Right");
    // Even from the far left end, reaching +1.5 m takes under 2 s at 2 m/s, so 4 s leaves room to
    // spare.
    Run(4.f);
    EXPECT_GT(glm::dot(rig->transform().position() - start, right), 1.5f);
}

TEST_F(RigTest, LookOnceTurnsTowardTheTargetAndASecondIsEndedByTheFirst) {
    Build();
    GameObject* target = GameObject::Create("Target");
    // Equal offsets of 30 in x and z ask for a yaw of 45 degrees. A rise of 10 over about 42.4 of
    // ground distance is about 13 degrees, well inside the pitch bounds checked below.
    target->transform().SetPosition(rig->transform().position() + glm::vec3(30, 10, 30));
    pc->LookOnce(target);
    Run(1.f);
    pc->LookOnce(target);
    EXPECT_EQ(engine.sequences().CountOf(pc), 2u);
    // This brings the first look to 2.1 s and the second to 1.1 s. Both must be gone, although the
    // second has not had the time the first one took.
    Run(1.1f);
    EXPECT_EQ(engine.sequences().CountOf(pc), 0u) << "the first to finish ends the other";
    // The rig eases toward the yaw that the look has set, so it needs more time after the look has
    // ended.
    Run(1.5f);
    EXPECT_NEAR(Yaw(*rig), 45.f, 1.f);
    // The target lies above the view: the view looks up at it, not at the lower limit.
    EXPECT_GT(pitch->rotationY, 5.f);
    EXPECT_LT(pitch->rotationY, 30.f);
}

TEST_F(RigTest, LookOnceIsAbandonedWhileAiming) {
    Build();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(rig->transform().position() + glm::vec3(30, 0, 30));
    pc->LookOnce(target);
    In().Press("Aim");
    Run(2.5f);
    EXPECT_EQ(engine.sequences().CountOf(pc), 0u);
    EXPECT_FALSE(yaw->climb);
    // The target would call for 45 degrees, so a yaw still near 0 shows that the look was dropped
    // and not merely finished early.
    EXPECT_NEAR(Yaw(*rig), 0.f, 1.f);
}

TEST_F(RigTest, DeathPutsTheRifleAwayAndLosesTheMission) {
    Build();
    GameObject* effect = GameObject::Create("DeathEffect");
    // Switched off first, so that finding it active below proves that OnDeath turned it on.
    effect->SetActive(false);
    pc->deathEffect = effect;
    gc->playerController->gameObject().GetComponent<playercontroller>()->OnDeath();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(pc->hitpoints, 0.f);
    EXPECT_TRUE(anim->IsPlaying("PutAway"));
    EXPECT_TRUE(gc->IsGameEnd());
    EXPECT_FALSE(gc->IsGameWin);
}

TEST_F(RigTest, SelectorRegistersAndReportsAimOnlyWithAnActiveWeapon) {
    Build();
    EXPECT_EQ(gc->weaponSelector.get(), sel);
    EXPECT_EQ(gc->playerController.get(), pc);
    EXPECT_EQ(gc->mainCamera.get(), pitch->GetComponent<Camera>());
    // Both flags are set by hand and stay set when the weapon's object is switched off, so the
    // false answers that follow come from the missing active weapon.
    gun->IsAim = true;
    resolver->IsEnemy = true;
    EXPECT_TRUE(gc->IsAim());
    EXPECT_TRUE(gc->IsEnemy());
    gun->gameObject().SetActive(false);
    EXPECT_FALSE(gc->IsAim());
    EXPECT_FALSE(gc->IsEnemy());
}

TEST_F(RigTest, SecondSwitchWithinASecondIsIgnored) {
    Build();
    Run(1.f);
    int retracts = 0;
    // Counts the rifle's retract calls; an accepted switch makes one, even when it leads back to
    // the same weapon.
    gun->Bind("doRetract", [&] { ++retracts; });
    sel->SwitchWeapon(WeaponType::Sniper_1);
    Run(0.6f);
    EXPECT_EQ(retracts, 1);
    EXPECT_TRUE(gun->gameObject().activeSelf()) << "switched back in";
    sel->SwitchWeapon(WeaponType::Sniper_1);
    Run(0.6f);
    EXPECT_EQ(retracts, 1) << "a switch within 1 s of the previous one";
    // Now 1.7 s after the accepted switch and 1.1 s after the ignored one, so the one-second limit
    // cannot be what refuses the next call.
    Run(0.5f);
    sel->SwitchWeapon(WeaponType::Sniper_2); // no such entry: nothing happens
    Run(0.6f);
    EXPECT_EQ(retracts, 1);
}

TEST_F(RigTest, AmmoShowsWithTwoDigits) {
    Build();
    auto* text = GameObject::Create("Ammo")->AddComponent<Text>();
    sel->uiDetail = text;
    sel->ShowAmmo(7, 10);
    EXPECT_EQ(text->text(), "07 / 10");
}

TEST(WeaponComponentTest, SkinsWrapAndPartSetsSwitchOnce) {
    Engine engine;
    GameObject* model = nullptr;
    engine.scenes().Register("Model", [&](Scene& s) { model = BuildRifleModel(s, nullptr); });
    engine.scenes().LoadScene("Model");
    ASSERT_NE(model, nullptr);
    auto* look = model->GetComponent<WeaponComponent>();
    ASSERT_EQ(look->skinsMaterial.size(), 6u);
    ASSERT_EQ(look->Upgrades.size(), 6u);
    // Gives the index of the part set in use, or -100 when none or several are marked as used. It
    // also checks that the parts of a used set are active.
    auto shown = [&] {
        int n = -1, count = 0;
        for (std::size_t i = 0; i < look->Upgrades.size(); ++i) {
            if (!look->Upgrades[i].IsUsed) continue;
            ++count;
            n = static_cast<int>(i);
            for (auto& p : look->Upgrades[i].Parts) EXPECT_TRUE(p->activeSelf());
        }
        return count == 1 ? n : -100;
    };
    EXPECT_EQ(look->tempIndex(), -2);
    struct Case { int index, skin; };
    // Indices wrap over the six skins in both directions: 8 becomes 2, -2 becomes 4 and -1 becomes
    // 5. The loop ends on skin 5, which the checks below rely on.
    for (const Case c : {Case{8, 2}, Case{0, 0}, Case{-2, 4}, Case{-1, 5}, Case{5, 5}}) {
        look->SetSkins(c.index);
        EXPECT_EQ(shown(), c.skin) << c.index;
        EXPECT_EQ(look->mainMaterial[0]->color().r, look->skinsMaterial[static_cast<std::size_t>(c.skin)][0]->color().r);
    }
    // The same skin again re-paints but leaves the parts alone.
    look->Upgrades[5].Parts.front()->SetActive(false);
    // This colour has no green at all, so any green found afterwards must come from the skin being
    // painted again.
    look->mainMaterial[0]->SetColor(Color(1, 0, 1, 1));
    look->SetSkins(5);
    EXPECT_FALSE(look->Upgrades[5].Parts.front()->activeSelf());
    EXPECT_NE(look->mainMaterial[0]->color().g, 0.f);
    EXPECT_EQ(look->GetUpgrade(1), look->clipoParent.get());
    EXPECT_EQ(look->GetUpgrade(7), look->scopeParent.get());
}

TEST(LightflickerTest, NoiseStaysInRangeAndIsSmooth) {
    float prev = Lightflicker::PerlinNoise(3.f, 0.f);
    for (int i = 1; i < 600; ++i) {
        // Steps of 0.01 up to 5.99 cross several whole numbers, where a lattice noise would show a
        // jump if its cells did not join.
        const float n = Lightflicker::PerlinNoise(3.f, static_cast<float>(i) * 0.01f);
        EXPECT_GE(n, 0.f);
        EXPECT_LE(n, 1.f);
        EXPECT_LT(std::abs(n - prev), 0.05f);
        prev = n;
    }
}

} // namespace qm::test

namespace qm::test {

TEST_F(RigTest, WalkingControlsActOnlyWhereTheSceneGivesTheirInputs) {
    Build();
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>(glm::vec3(200.f, 1.f, 200.f));
    // The centre lies half of the box's 1 m thickness below the rig, which puts the top surface
    // level with the rig's origin.
    ground->transform().SetPosition(rig->transform().position() - glm::vec3(0.f, 0.5f, 0.f));
    Run(1.f);
    const glm::vec3 p0 = rig->transform().position();
    Run(1.f);
    EXPECT_LT(glm::distance(rig->transform().position(), p0), 0.05f) << "no walking inputs: the rig stays";

    In().SetAxis("Vertical", 1.f);
    Run(1.f);
    const float walked = glm::dot(rig->transform().position() - p0, rig->transform().forward());
    EXPECT_NEAR(walked, 4.f, 0.5f);
    In().SetAxis("Vertical", 0.f);

    const float standing = pc->mycamera->transform().localPosition().y;
    Tap("Crouch");
    In().Release("Crouch");
    // The button is already up during these 2 s, so crouching has to outlast the tap, and the
    // camera has time to sink.
    Run(2.f);
    EXPECT_TRUE(pc->crouching());
    EXPECT_LT(pc->mycamera->transform().localPosition().y, standing - 0.5f);
}

} // namespace qm::test

namespace qm::test {

TEST_F(RigTest, StartingPitchFromThePlacementSurvivesTheRigStart) {
    engine.scenes().Register("Rig2", [this](Scene& s) {
        gc = s.Create("GameController")->AddComponent<GameController>();
        WireRig(s, BuildGamePlayRig(s));
    });
    // Build would start the game itself right after loading, so the scene is made by hand here to
    // leave a gap for setting the pitch before OnStartGame.
    engine.scenes().LoadScene("Rig2");
    engine.RunFrames(1);
    Camera* cam = gc->mainCamera.get();
    ASSERT_NE(cam, nullptr);
    // Euler angles run from 0 to 360, so a view 5 degrees below level arrives as 355. It has to be
    // read as 355 - 360 = -5, or the pitch limits would pull it to the wrong end.
    cam->GetComponent<camerarotate>()->SetOrignalRotation(355.f); // as Euler angles arrive
    gc->OnStartGame();
    engine.RunFrames(2);
    EXPECT_NEAR(cam->GetComponent<camerarotate>()->rotationY, -5.f, 0.1f);
}

} // namespace qm::test
