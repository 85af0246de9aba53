/*
 * Fires, aims, reloads and sidesteps with the rifle in a running scene and checks the shots,
 * cartridges, clips, sounds and scope hand-offs that follow. The fixture's resolver takes the real
 * firer's place and counts shots, so no target is needed. The tune callback given to Build changes
 * the rifle before it wakes, while the test body changes it once it is up. Many checks depend on
 * time: a press is followed by a number of frames chosen to land before, during or after a bolt
 * cycle, a reload or a lock.
 */
#include <algorithm>
#include <climits>

#include <engine/anim/AnimationClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Time.h>
#include <engine/prefs/PrefStore.h>
#include <game/data/Controller.h>
#include <engine/render/Camera.h>

#include <game/data/GameLayers.h>

#include "RigFixture.h"

namespace qm::test {

using ShooterTest = RigFixture;

TEST_F(ShooterTest, AStoredWeaponThatIsNoWeaponArmsTheFirstSniper) {
    // The sanitizer build stops on the skin index's overflow if the stored value reaches it.
    MakeController();
    // The two extremes test arithmetic on the stored number, while 8 and -1 lie just outside small
    // index ranges. Each value gets a freshly built scene, because the rifle takes its weapon data
    // as it starts.
    for (const int stored : {INT_MIN, INT_MAX, 8, -1}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("QuillmoorSelectedWeapon", stored);
        const WeaponUpgrade& sniper = controller->GetWeapon(WeaponType::Sniper_1).CurrentUpgrade();
        // Cleared so that a build that finds no rifle cannot leave the checks reading the one from
        // the previous round.
        gun = nullptr;
        Build();
        EXPECT_FLOAT_EQ(gun->damage, sniper.Power);
        EXPECT_EQ(gun->clipSize, static_cast<int>(sniper.ClipSize));
        EXPECT_FLOAT_EQ(gun->InfraredTime, sniper.InfraredTime);
    }
}

TEST_F(ShooterTest, HeldTriggerFiresOncePerPress) {
    // Without a reserve there is no bolt cycle to drop the trigger: only the shot releases it.
    Build([](genericShooter& g) { g.ammo = 0; });
    const int clip = gun->currentammo;
    In().Press("Fire1");
    Run(3.f); // never released by the test
    EXPECT_EQ(resolver->shots, 1);
    EXPECT_EQ(gun->currentammo, clip - 1);
    // The selector's displayed count has to follow the clip without a separate call from the test.
    EXPECT_EQ(sel->shownAmmo(), clip - 1);
}

TEST_F(ShooterTest, ShotDuringAnyWeaponClipIsIgnored) {
    // With no fire rate to wait for, a refused shot can be put down to the playing clip.
    Build([](genericShooter& g) { g.fireRate = 0.f; });
    for (const char* clip : {"Fire", "Bolt", "Reload", "Ready", "PutAway"}) {
        SCOPED_TRACE(clip);
        // Lets the previous round's clip and any reload end, so that the clip started below is the
        // one that blocks the shot.
        Settle();
        const int before = resolver->shots;
        anim->Play(clip);
        Tap("Fire1");
        EXPECT_EQ(resolver->shots, before) << "shot while the clip plays";
        In().Release("Fire1");
        anim->Stop();
    }
}

TEST_F(ShooterTest, AimedShotDropsScopeForBoltAndReturnsOnlyWhileAimHeld) {
    Build();
    In().Press("Aim");
    Run(0.8f);
    ASSERT_TRUE(gun->IsAim);
    ASSERT_FALSE(hud->calls.empty());
    EXPECT_TRUE(hud->calls.back().second);
    Tap("Fire1");
    Run(0.2f);
    EXPECT_TRUE(gun->IsAim) << "the scope stays up until the bolt cycle starts";
    // About half a second after the shot. The bolt cycle has to begin between this check and the
    // one at 0.2 s, so changing the delay before it affects both.
    Run(0.3f);
    EXPECT_TRUE(gun->isreloading());
    EXPECT_FALSE(gun->IsAim) << "the scope is down during the bolt cycle";
    Run(1.2f);
    EXPECT_FALSE(gun->isreloading());
    EXPECT_TRUE(gun->IsAim) << "aim still held: the scope returns";
    EXPECT_TRUE(hud->calls.back().second);

    // Let go of aim during the next bolt cycle: the scope stays down.
    Settle();
    // The earlier press was not released, but a shot drops the trigger itself, so this press
    // counts as a new one.
    Tap("Fire1");
    Run(0.5f);
    ASSERT_TRUE(gun->isreloading());
    In().Release("Aim");
    Run(1.5f);
    EXPECT_FALSE(gun->IsAim);
    EXPECT_FALSE(hud->calls.back().second);
}

TEST_F(ShooterTest, NoBoltCycleWithoutReserve) {
    Build([](genericShooter& g) { g.ammo = 0; });
    Tap("Fire1");
    ASSERT_EQ(resolver->shots, 1);
    // Looks at each of 90 frames, or 1.5 s, because a short bolt cycle could begin and end unseen
    // between two wider checks.
    for (int i = 0; i < 90; ++i) {
        engine.RunFrames(1);
        ASSERT_FALSE(gun->isreloading()) << "frame " << i;
    }
    // Once the fire clip is over and the fire rate has passed, the next shot goes.
    EXPECT_FALSE(ClipPlaying());
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 2);
}

TEST_F(ShooterTest, DecisiveShotSpendsACartridgeAndNothingElse) {
    Build();
    // The camera starts inside the resolver's fire call, so the rifle has to ask about it after
    // firing and before it plays any effect.
    resolver->onFire = [this] { bullet->playing = true; };
    const int clip = gun->currentammo;
    const int shellsBefore = ObjectsNamed("Shell");
    Tap("Fire1");
    ASSERT_EQ(resolver->shots, 1);
    EXPECT_EQ(gun->currentammo, clip - 1);
    EXPECT_FALSE(gun->muzzle->activeSelf()) << "flash";
    EXPECT_FALSE(gun->fireAudioSource->isPlaying()) << "shot sound";
    EXPECT_FALSE(anim->IsPlaying("Fire")) << "fire clip";
    // An ordinary shot has its bolt clip running and its case out after 0.4 s, so a full second
    // would show either of them.
    Run(1.f);
    EXPECT_EQ(ObjectsNamed("Shell"), shellsBefore) << "case";
    EXPECT_FALSE(anim->IsPlaying("Bolt")) << "bolt";
    EXPECT_FALSE(gun->isreloading()) << "bolt cycle";
}

TEST_F(ShooterTest, OrdinaryShotPlaysFlashSoundCaseAndBolt) {
    Build();
    Tap("Fire1");
    EXPECT_TRUE(gun->muzzle->activeSelf());
    EXPECT_TRUE(gun->fireAudioSource->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    Run(0.4f);
    EXPECT_TRUE(anim->IsPlaying("Bolt"));
    EXPECT_FALSE(gun->muzzle->activeSelf()) << "the flash lasts 0.2 s";
    EXPECT_EQ(ObjectsNamed("Shell"), 1);
}

// The ejected case is drawn with the rifle, by the weapon camera, and drops beside it.
TEST_F(ShooterTest, TheCaseLeavesThePortAtTheRiflesScale) {
    Build();
    // Taken before the shot, so that nothing the shot does to the rifle moves the point of
    // reference.
    const glm::vec3 port = gun->shellPos->transform().position();
    Tap("Fire1");
    Run(0.3f);
    GameObject* shell = nullptr;
    for (GameObject* o : engine.scenes().GetSceneByName("Rig")->GetRootGameObjects()) {
        if (o->name() == "Shell") shell = o;
    }
    ASSERT_NE(shell, nullptr);
    const unsigned layer = GameLayers::Bit(shell->layer());
    EXPECT_NE(gun->weaponcamera->cullingMask & layer, 0u) << "the weapon camera draws it";
    EXPECT_EQ(gc->mainCamera->cullingMask & layer, 0u) << "the main camera does not";
    Run(0.5f);
    EXPECT_LT(glm::distance(shell->transform().position(), port), 2.f) << "it drops near the rifle";
}

TEST_F(ShooterTest, HipFireRefusedAfterSidestepUntilAimedOnce) {
    Build();
    ASSERT_TRUE(gun->canfire()) << "hip fire is allowed at first";
    In().Press("Left");
    Run(0.3f);
    In().Release("Left");
    Run(1.f);
    // The sidestep must be over here; otherwise the refusal below could come from running and not
    // from the missing aim.
    ASSERT_FALSE(pc->running);
    Tap("Fire1");
    In().Release("Fire1");
    EXPECT_EQ(resolver->shots, 0) << "hip shot after a sidestep";
    In().Press("Aim");
    Run(0.2f);
    In().Release("Aim");
    Run(0.5f);
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 1) << "aimed once: hip fire is back";
}

TEST_F(ShooterTest, SetScopeWithItsCurrentValueDoesNothing) {
    // With ShootAfterZoom on, a real scope change would clear _ShootAfterZoom, so the flag staying
    // true shows that SetScope returned without acting.
    Build([](genericShooter& g) { g.ShootAfterZoom = true; });
    const auto calls = hud->calls.size();
    // Counts are compared with those from before the call, since start-up may already have left
    // hand-offs or sequences behind.
    const std::size_t seqs = engine.sequences().CountOf(gun);
    In().Press("Fire1");
    gun->SetScope(false);
    EXPECT_TRUE(gun->_ShootAfterZoom) << "the trigger lock";
    EXPECT_EQ(engine.sequences().CountOf(gun), seqs) << "delayed calls";
    Run(0.3f);
    EXPECT_EQ(hud->calls.size(), calls) << "scope hand-off";
}

TEST_F(ShooterTest, ShootAfterZoomLocksTheTriggerUntilTheScopeSettles) {
    Build([](genericShooter& g) { g.ShootAfterZoom = true; });
    In().Press("Aim");
    Run(0.3f);
    EXPECT_FALSE(gun->_ShootAfterZoom);
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 0);
    // The lock must still hold at 0.3 s and be gone by about 0.7 s after aiming began.
    Run(0.4f);
    EXPECT_TRUE(gun->_ShootAfterZoom);
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 1);
}

TEST_F(ShooterTest, ReloadTopsTheClipUpFromTheReserve) {
    Build([](genericShooter& g) { g.ammo = 10; });
    gun->clipSize = 5;
    // Two rounds are missing from the clip of 5, so the reserve goes from 10 to 8 and the three
    // loaded rounds are kept.
    gun->currentammo = 3;
    Tap("Reload");
    In().Release("Reload");
    EXPECT_TRUE(gun->isreloading());
    EXPECT_FALSE(gun->clipShell->activeSelf()) << "the magazine is out";
    Run(2.6f);
    EXPECT_FALSE(gun->isreloading());
    EXPECT_EQ(gun->currentammo, 5);
    EXPECT_EQ(gun->ammo, 8) << "only the missing rounds come from the reserve";
    EXPECT_TRUE(gun->clipShell->activeSelf());
    EXPECT_EQ(sel->shownAmmo(), 5);
}

TEST_F(ShooterTest, DryClipReloadsByItselfAndEmptyRifleOnlyClicks) {
    Build([](genericShooter& g) { g.ammo = 2; });
    gun->clipSize = 2;
    gun->currentammo = 1;
    Tap("Fire1");
    In().Release("Fire1");
    Run(0.4f);
    EXPECT_FALSE(gun->isreloading()) << "no bolt cycle on an empty clip";
    // Nobody presses Reload. The shot leaves 0 in the clip and 2 in reserve, and the automatic
    // reload moves both across.
    Run(3.f);
    EXPECT_EQ(gun->currentammo, 2);
    EXPECT_EQ(gun->ammo, 0);
    // Spend both, then the trigger is dead.
    for (int i = 0; i < 2; ++i) {
        Settle();
        Tap("Fire1");
        In().Release("Fire1");
    }
    Settle();
    EXPECT_EQ(gun->currentammo, 0);
    EXPECT_FALSE(gun->canreload());
    const int shots = resolver->shots;
    In().Press("Fire1");
    // The fixture's tone lasts 0.3 s, so the click can still be heard after 0.2 s.
    Run(0.2f);
    EXPECT_EQ(resolver->shots, shots);
    EXPECT_TRUE(gun->myAudioSource->isPlaying()) << "the dry click";
}

TEST_F(ShooterTest, PosesAndFieldsOfViewFollowAimAndSidestep) {
    Build();
    Run(1.f);
    // The tolerance is tight because the rifle has to arrive at its pose, not merely come close to
    // it.
    EXPECT_NEAR(glm::distance(gun->transform().localPosition(), gun->normalposition), 0.f, 1e-4f);
    In().Press("Aim");
    Run(1.f);
    EXPECT_NEAR(glm::distance(gun->transform().localPosition(), gun->aimposition), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(gun->weaponnextfield(), gun->weaponaimFOV);
    EXPECT_NEAR(gun->weaponcamera->fieldOfView(), gun->weaponaimFOV, 0.5f);
    EXPECT_FLOAT_EQ(gun->inaccuracy(), gun->spreadAim);
    EXPECT_GT(resolver->finds, 0);
    In().Release("Aim");
    In().Press("Right");
    Run(0.3f);
    EXPECT_TRUE(pc->running);
    EXPECT_FLOAT_EQ(gun->weaponnextfield(), gun->weaponnormalFOV);
    // Refused while the sidestep is still going on; the refusal that outlasts it has its own test
    // above.
    EXPECT_FALSE(gun->canfire());
}

} // namespace qm::test

namespace qm::test {

// Uses the fixture's own name, so it is reported under RigFixture, and a filter on ShooterTest
// leaves it out.
TEST_F(RigFixture, GrenadePutsTheRifleAwayForTheThrowClip) {
    Build();
    GameObject* thrower = GameObject::Create("Grenade");
    auto* clip = thrower->AddComponent<Animation>();
    clip->AddClip(std::make_shared<AnimationClip>("Throw", 0.5f));
    int thrown = 0;
    // The resolver is here as a component that can receive the throwstuff call; its shot count
    // plays no part.
    thrower->AddComponent<FakeResolver>()->Bind("throwstuff", [&] { ++thrown; });
    thrower->SetActive(false);
    gun->grenadethrower = thrower;
    Tap("ThrowGrenade");
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(thrower->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(gun->canfire());
    EXPECT_FALSE(gun->canaim());
    Run(0.4f);
    EXPECT_FALSE(thrower->activeSelf());
    EXPECT_TRUE(gun->canfire());
    // The rifle is free again after about 0.6 s, but the next throw has to wait for a full second,
    // so the two limits are separate.
    Tap("ThrowGrenade"); // within 1 s of the last throw
    EXPECT_EQ(thrown, 1);
    In().Release("ThrowGrenade");
    Run(1.f);
    Tap("ThrowGrenade");
    EXPECT_EQ(thrown, 2);
}

} // namespace qm::test
