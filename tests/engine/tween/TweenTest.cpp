/*
 * Checks easing curves by evaluating them directly, and tweens by running an engine for a set time
 * and reading what they leave behind. A Tween call returns a handle that takes the ease, delay,
 * loops and callbacks, and the engine's frames then carry the tween forward. Running tweens are
 * held by the shared Tweener, which must let go of them when they finish, are killed or lose their
 * target. The time scale is static too, so a test that stops it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/tween/Easing.h>
#include <engine/tween/Fadeable.h>
#include <engine/tween/Tween.h>
#include <engine/tween/Tweener.h>

using namespace qm;

namespace {

// Members are built in order, so the engine exists before the object is created.
struct Fixture : ::testing::Test {
    Engine engine;
    GameObject* obj = GameObject::Create("T");
};

// The smallest fade target: it only stores the alpha, so a test can read each value the tween
// sets.
struct Panel : Fadeable {
    float a = 1.f;
    float fadeAlpha() const override { return a; }
    void SetFadeAlpha(float v) override { a = v; }
};

} // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum from 0 to Spring, so a curve added after Spring would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.f), 0.f, 1e-5f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.f), 1.f, 1e-5f) << Easing::Name(e);
        Ease parsed;
        EXPECT_TRUE(Easing::Parse(Easing::Name(e), parsed));
        EXPECT_EQ(parsed, e);
    }
}

TEST(Easing, ShapesAtTheMiddle) {
    struct Case { Ease e; float t; float v; };
    // The values follow from the curves: at 0.5, InQuad is 0.5 squared = 0.25, OutQuad is 1 - 0.25
    // = 0.75 and InCubic is 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (auto& c : cases) EXPECT_NEAR(Easing::Evaluate(c.e, c.t), c.v, 1e-4f) << Easing::Name(c.e);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.f);      // pulls back first
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.f);     // overshoots
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.15f), 1.f); // rings
    EXPECT_GT(Easing::Evaluate(Ease::Spring, 0.6f), 1.f);
    Ease e;
    EXPECT_FALSE(Easing::Parse("Wobbly", e));
}

TEST_F(Fixture, MoveReachesTargetAndCallsCallbacksOnce) {
    obj->transform().SetPosition({1, 0, 0});
    int starts = 0, completes = 0, updates = 0;
    // The delay comes before the duration, so the move runs from 0.25 s to 0.75 s.
    auto t = Tween::Move(obj->transform(), {1, 4, 0}, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.25f)
                 .OnStart([&] { ++starts; })
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completes; });
    engine.Run(0.2);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(obj->transform().position().y, 0.f);
    engine.Run(0.3); // 0.25 s into the move
    EXPECT_EQ(starts, 1);
    // Halfway through the move y is 2. At 8 units a second the tolerance of 0.15 allows for less
    // than 0.02 s of frame rounding.
    EXPECT_NEAR(obj->transform().position().y, 2.f, 0.15f);
    engine.Run(1.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_GT(updates, 5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(obj->transform().position().y, 4.f, 1e-5f);
    EXPECT_NEAR(obj->transform().position().x, 1.f, 1e-5f);
}

TEST_F(Fixture, EndlessPingPongNeverEnds) {
    Panel p;
    p.a = 0.f;
    int completes = 0;
    auto t = Tween::Fade(p, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 600; ++i) { // 10 s: 20 plays
        engine.Frame(1.0 / 60);
        lo = std::min(lo, p.a);
        hi = std::max(hi, p.a);
        // Frame 14 is the fifteenth, at 0.25 s, half of the first play. Frame 44 ends at 0.75 s,
        // halfway through the way back.
        if (i == 14) { EXPECT_NEAR(p.a, 0.5f, 0.02f); } // going up
        if (i == 44) { EXPECT_NEAR(p.a, 0.5f, 0.02f); } // coming back
        if (i == 45) { EXPECT_LT(p.a, 0.5f); }
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // Ten seconds hold 20 plays of 0.5 s; 19 leaves room for rounding at the very end.
    EXPECT_GE(t.CompletedLoops(), 19);
    EXPECT_LT(lo, 0.05f);
    EXPECT_GT(hi, 0.95f);
}

TEST_F(Fixture, FiniteLoopsEndWhereTheLastPlayEnds) {
    struct Case { int loops; LoopType type; float end; };
    // Yoyo turns round on every second play, so two plays end at the start value and three at the
    // far end. Restart ends each play at 10.
    for (Case c : {Case{2, LoopType::Yoyo, 0.f}, Case{3, LoopType::Yoyo, 10.f}, Case{3, LoopType::Restart, 10.f}}) {
        // -1 lies outside the tweened range, so a setter that never ran would show.
        float v = -1.f;
        int completes = 0;
        Tween::Value(0.f, 10.f, 0.1f, [&](float x) { v = x; }).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        engine.Frame(0.05);
        engine.Frame(1.0); // one long frame jumps over every remaining play
        EXPECT_FLOAT_EQ(v, c.end) << c.loops;
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(Fixture, GameTimeTweenHoldsAtTimeScaleZeroRealTimeOneRuns) {
    float game = 0.f, real = 0.f;
    Tween::Value(0.f, 1.f, 1.f, [&](float x) { game = x; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time, so it keeps running while the time scale is 0.
    Tween::Value(0.f, 1.f, 1.f, [&](float x) { real = x; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.f);
    engine.Run(0.5);
    EXPECT_FLOAT_EQ(game, 0.f);
    EXPECT_NEAR(real, 0.5f, 0.02f);
    Time::SetTimeScale(1.f);
    engine.Run(0.25);
    // Only the 0.25 s after the scale returned to 1 count for this tween.
    EXPECT_NEAR(game, 0.25f, 0.03f);
    // A delayed call on game time waits out the pause too.
    bool called = false;
    Tween::DelayedCall(0.1f, [&] { called = true; });
    Time::SetTimeScale(0.f);
    engine.Run(1.0);
    EXPECT_FALSE(called);
    Time::SetTimeScale(1.f);
    engine.Run(0.2);
    EXPECT_TRUE(called);
}

TEST_F(Fixture, DestroyedTargetStopsSilently) {
    int completes = 0, updates = 0;
    Tween::Scale(obj->transform(), {2, 2, 2}, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    engine.Run(0.2);
    int before = updates;
    GameObject::Destroy(obj);
    engine.Run(2.0);
    EXPECT_EQ(completes, 0);
    // One further update is tolerated around the moment of destruction, but no more.
    EXPECT_LE(updates, before + 1);
    // The tween must be gone from the shared Tweener, not merely idle in it.
    EXPECT_EQ(Tweener::Get().count(), 0u);
}

TEST_F(Fixture, KillWithAndWithoutCompleting) {
    auto& tr = obj->transform();
    int completes = 0;
    auto a = Tween::LocalMove(tr, {0, 0, 5}, 1.f).OnComplete([&] { ++completes; });
    engine.Run(0.1);
    a.Kill();
    float z = tr.localPosition().z;
    engine.Run(1.0);
    // A plain Kill leaves the value where it was and does not call OnComplete.
    EXPECT_FLOAT_EQ(tr.localPosition().z, z);
    EXPECT_EQ(completes, 0);

    Tween::LocalMove(tr, {0, 0, 9}, 1.f).OnComplete([&] { ++completes; });
    Tween::LocalRotate(tr, {0, 90, 0}, 1.f);
    engine.Run(0.1);
    // With true, both tweens jump to their end values and complete; the result is the number
    // killed. The callback count is 1 afterwards because only the first of them has one.
    EXPECT_EQ(Tween::KillAll(tr, true), 2);
    EXPECT_FLOAT_EQ(tr.localPosition().z, 9.f);
    EXPECT_NEAR(tr.localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::KillAll(tr), 0);
}

TEST_F(Fixture, RotateTakesTheShortWayAndCallbacksMayStartTweens) {
    auto& tr = obj->transform();
    tr.SetLocalEulerAngles({0, 350, 0});
    bool second = false;
    Tween::LocalRotate(tr, {0, 10, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        // Starts a tween while the tweener is finishing another, so its list changes in the middle
        // of an update.
        Tween::DelayedCall(0.f, [&] { second = true; });
    });
    engine.Frame(0.1);
    float y = tr.localEulerAngles().y;
    // From 350 to 10 the short way is 20 degrees, and halfway is 0, which may read as just under
    // 360. The long way would be near 180 here.
    EXPECT_TRUE(y > 355.f || y < 5.f) << y; // through 0, not through 180
    engine.Run(0.5);
    EXPECT_TRUE(second);
}
