/*
 * Checks clip playback on a small rifle model by reading where its bolt ends up after the engine
 * has run for a while. The two clips key the same child on different axes, fire on z and idle on
 * y, so the bolt's local position shows which clip is posing it and how strongly. A component on
 * the gun counts the event inside fire, which proves that a pass raises it once.
 */
#include <gtest/gtest.h>

#include <engine/anim/Animation.h>
#include <engine/anim/AnimationClip.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

using namespace qm;

namespace {

struct Rifle : ::testing::Test {
    Engine engine;
    GameObject* gun = GameObject::Create("Rifle");
    GameObject* bolt = GameObject::Create("Bolt", &gun->transform());
    Animation* anim = gun->AddComponent<Animation>();
    int shells = 0;

    // Fire draws the bolt back to z -0.1 at 0.3 s, the moment it also raises Eject, and returns it
    // by 0.6 s. Idle has one key, so it holds y at 1 for as long as it plays.
    Rifle() {
        auto fire = std::make_shared<AnimationClip>("fire", 0.6f, false);
        fire->AddPositionKey("Bolt", 0.f, {0, 0, 0});
        fire->AddPositionKey("Bolt", 0.3f, {0, 0, -0.1f});
        fire->AddPositionKey("Bolt", 0.6f, {0, 0, 0});
        fire->AddEvent(0.3f, "Eject");
        auto idle = std::make_shared<AnimationClip>("idle", 2.f, true);
        idle->AddPositionKey("Bolt", 0.f, {0, 1, 0});
        anim->AddClip(fire);
        anim->AddClip(idle);
        struct Shell : Component {
            int* n;
            explicit Shell(int* c) : n(c) {}
            void Awake() override { Bind("Eject", [this] { ++*n; }); }
        };
        gun->AddComponent<Shell>(&shells);
    }
};

} // namespace

TEST_F(Rifle, PlayRunsOnceAndStopsAtItsEnd) {
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->length("fire"), 0.6f);
    EXPECT_TRUE(anim->Play("fire"));
    engine.Run(0.3);
    EXPECT_TRUE(anim->IsPlaying("fire"));
    EXPECT_NEAR(bolt->transform().localPosition().z, -0.1f, 0.01f);
    engine.Run(0.4);
    EXPECT_FALSE(anim->IsPlaying("fire"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(bolt->transform().localPosition().z, 0.f, 1e-4f);
    EXPECT_EQ(shells, 1);
    engine.Run(1.0);
    EXPECT_EQ(shells, 1);
}

TEST_F(Rifle, SpeedShortensTheClipAndStillFiresEvents) {
    anim->SetSpeed("fire", 3.f);
    EXPECT_FLOAT_EQ(anim->speed("fire"), 3.f);
    anim->Play("fire");
    engine.Run(0.25); // 0.75 s of clip time
    EXPECT_FALSE(anim->IsPlaying("fire"));
    EXPECT_EQ(shells, 1);
    anim->Play("fire");
    anim->Play("fire"); // restarts, counts once
    engine.Run(0.25);
    EXPECT_EQ(shells, 2);
}

TEST_F(Rifle, PlayStopsOthersAndCrossFadeBlends) {
    anim->Play("idle");
    engine.Run(0.1);
    EXPECT_NEAR(bolt->transform().localPosition().y, 1.f, 1e-4f);
    anim->CrossFade("fire", 0.2f);
    // This is halfway through the 0.2 s fade: idle's y of 1 and fire's 0 mix to about 0.5, and
    // both clips still count as playing.
    engine.Run(0.1);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    float y = bolt->transform().localPosition().y;
    EXPECT_GT(y, 0.2f);
    EXPECT_LT(y, 0.8f);
    // Now 0.25 s after the fade began, idle has dropped out while the 0.6 s fire clip still has
    // time left.
    engine.Run(0.15);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("fire"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("reload"));
}
