/*
 * Runs state machines frame by frame and checks which state they are in, how often clip events
 * fire and what pose results. Parameters set on the Animator are the input; transitions are taken
 * when a frame runs, so a test sets a value, advances the engine and then reads the result. A
 * receiver on the animated object counts events by name. Controllers are built in code by the
 * fixture or one test, or parsed from XML, and the parsed one must behave the same way.
 */
#include <gtest/gtest.h>

#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

using namespace qm;

namespace {

// Counts calls of the methods animation events name.
struct Receiver : Component {
    int hits = 0, ends = 0;
    void Awake() override {
        Bind("OnHit", [this] { ++hits; });
        Bind("OnEnd", [this] { ++ends; });
    }
};

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    return c;
}

// A deer with a Head child and a controller of three states. Idle has no clip, Walk loops, and Die
// runs once. The Animator is left for each test to add, because some tests use their own
// controller or objects.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    GameObject* obj = GameObject::Create("Deer");
    GameObject* head = GameObject::Create("Head", &obj->transform());
    Receiver* rx = obj->AddComponent<Receiver>();
    std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>();
    std::shared_ptr<AnimationClip> walk = Clip("Walk", 1.f, true);
    std::shared_ptr<AnimationClip> die = Clip("Die", 0.5f, false);

    AnimatorFixture() {
        // The head climbs 2 units in 1 s, so its height is twice the clip time: y is 1 at 0.5 s,
        // which is also when OnHit fires.
        walk->AddPositionKey("Head", 0.f, {0, 0, 0});
        walk->AddPositionKey("Head", 1.f, {0, 2, 0});
        walk->AddEvent(0.5f, "OnHit");
        die->AddEulerKey("Head", 0.f, {0, 0, 0});
        die->AddEulerKey("Head", 0.5f, {0, 0, 90});
        // This event sits on the very last moment of a clip that does not loop, so playback has to
        // include the end point for it to fire.
        die->AddEvent(0.5f, "OnEnd");
        ctrl->AddParameter("Speed", AnimatorParameterType::Float);
        ctrl->AddParameter("State", AnimatorParameterType::Int);
        ctrl->AddParameter("Death", AnimatorParameterType::Trigger);
        ctrl->AddParameter("Jump", AnimatorParameterType::Bool);
        ctrl->AddState("Idle", nullptr);
        ctrl->AddState("Walk", walk);
        ctrl->AddState("Die", die);
        // Durations of 0 make the change complete at once, so a single frame is enough to see the
        // new state without any blend.
        ctrl->AddTransition("Idle", "Walk", 0.f).When(AnimatorConditionMode::Equals, "State", 1);
        ctrl->AddTransition("Walk", "Idle", 0.f).When(AnimatorConditionMode::Equals, "State", 0);
        ctrl->AddAnyStateTransition("Die", 0.f).When(AnimatorConditionMode::If, "Death");
    }
};

} // namespace

TEST_F(AnimatorFixture, EventFiresOncePerLoopAtAnySpeedAndFrameLength) {
    // The expected count is how often speed times total time passes a half: 7 times 3 s gives 21
    // passes, while 0.5 times 50/60 s reaches only about 0.42 and gives none.
    struct Case { float speed; double dt; int frames; int expected; };
    const Case cases[] = {
        {1.f, 1.0 / 60, 180, 3},  // 3 s, three passes of 0.5
        {3.f, 1.0 / 60, 180, 9},  // sped up: nine passes, none skipped
        {7.f, 1.0 / 30, 90, 21},  // frames longer than the gap to the event
        {1.f, 0.25, 12, 3},       // frames landing exactly on the event time
        {1.f, 2.3, 1, 2},         // one frame jumping over two passes (clamped by the engine)
        {0.5f, 1.0 / 60, 50, 0},  // not reached yet
    };
    for (const Case& c : cases) {
        // A new object for each case starts its count at zero. It has no Head child, so only the
        // events of Walk matter here.
        auto* anim = GameObject::Create("A")->AddComponent<Animator>(ctrl);
        auto* r = anim->gameObject().AddComponent<Receiver>();
        anim->SetInteger("State", 1);
        engine.Frame(0.0); // enter Walk at time 0
        anim->SetSpeed(c.speed);
        // Ten seconds leaves room for the 2.3 s frame, whose clip time passes 0.5 and 1.5 and so
        // scores two hits.
        engine.clock().maximumDeltaTime = 10.f;
        for (int i = 0; i < c.frames; ++i) engine.Frame(c.dt);
        EXPECT_EQ(r->hits, c.expected) << "speed " << c.speed << " dt " << c.dt;
        GameObject::Destroy(&anim->gameObject());
        engine.Frame(0.0);
    }
}

TEST_F(AnimatorFixture, NonLoopingClipFiresItsEndEventOnceAndHolds) {
    auto* anim = obj->AddComponent<Animator>(ctrl);
    engine.RunFrames(2);
    anim->SetTrigger("Death");
    // Two seconds is four times the length of Die, so a second entry or a loop would raise OnEnd
    // again and show in the count.
    engine.RunFrames(120);
    EXPECT_TRUE(anim->IsInState("Die"));
    EXPECT_EQ(rx->ends, 1);
    EXPECT_FALSE(anim->GetTrigger("Death")); // consumed by the transition, no re-entry
    EXPECT_NEAR(head->transform().localEulerAngles().z, 90.f, 0.01f);
}

TEST_F(AnimatorFixture, ParametersDriveTransitionsAndPose) {
    auto* anim = obj->AddComponent<Animator>(ctrl);
    engine.RunFrames(3);
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetInteger("State", 1);
    EXPECT_EQ(anim->GetInteger("State"), 1);
    // A frame of no length still evaluates transitions, which enters Walk with its clip time at
    // zero.
    engine.Frame(0.0);
    EXPECT_TRUE(anim->IsInState("Walk"));
    engine.Run(0.5);
    EXPECT_NEAR(head->transform().localPosition().y, 1.f, 0.05f);
    anim->SetInteger("State", 0);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Frozen while disabled: no time passes, no events.
    anim->SetInteger("State", 1);
    engine.Frame(0.0);
    anim->SetEnabled(false);
    engine.Run(3.0);
    // The single hit comes from the earlier half second of walking. Three more seconds of Walk
    // would have added three.
    EXPECT_EQ(rx->hits, 1);
    EXPECT_NEAR(anim->normalizedTime(), 0.f, 1e-6f);
}

// A holds x at 0 and B holds it at 10, so x divided by ten is the weight of B in the blend. A
// lasts 1 s, which puts the exit at 0.8 s, and the blend runs from there to 1.3 s. The checks fall
// at 0.75, 0.85, 1.05 and 1.55 s.
TEST_F(AnimatorFixture, ExitTimeAndCrossFadeBlend) {
    auto c = std::make_shared<AnimatorController>();
    auto a = Clip("A", 1.f, false), b = Clip("B", 1.f, true);
    a->AddPositionKey("", 0.f, {0, 0, 0});
    a->AddPositionKey("", 1.f, {0, 0, 0});
    b->AddPositionKey("", 0.f, {10, 0, 0});
    b->AddPositionKey("", 1.f, {10, 0, 0});
    c->AddState("A", a);
    c->AddState("B", b);
    c->AddTransition("A", "B", 0.5f).ExitTime(0.8f);
    auto* anim = obj->AddComponent<Animator>(c);
    engine.Run(0.75);
    EXPECT_TRUE(anim->IsInState("A"));
    engine.Run(0.1);
    // The target already counts as the current state once the blend starts, even though A still
    // has most of the weight.
    EXPECT_TRUE(anim->IsInState("B"));
    EXPECT_TRUE(anim->isInTransition());
    // About 0.25 s into the 0.5 s blend x should be near 5; the wide bounds allow for frame
    // rounding and the shape of the blend.
    engine.Run(0.2);
    float x = obj->transform().localPosition().x;
    EXPECT_GT(x, 2.f);
    EXPECT_LT(x, 8.f);
    engine.Run(0.5);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_NEAR(obj->transform().localPosition().x, 10.f, 1e-4f);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParameterIsLoggedOnceAndIgnored) {
    LogCapture log;
    auto* anim = obj->AddComponent<Animator>(ctrl);
    // Setters run every frame in a game, so a wrong name must not flood the log: five calls leave
    // one line.
    for (int i = 0; i < 5; ++i) anim->SetFloat("Sped", 1.f);
    anim->SetFloat("State", 3.f); // an int parameter
    EXPECT_EQ(log.Count("'Sped'"), 1);
    EXPECT_EQ(log.Count("'State'"), 1);
    // The mistyped write is dropped, not converted, so the parameter keeps its initial 0.
    EXPECT_EQ(anim->GetInteger("State"), 0);
    // An unknown state name is refused through the return value.
    EXPECT_FALSE(anim->Play("Fly"));
}

TEST_F(AnimatorFixture, ControllerFromXmlRunsLikeOneBuiltInCode) {
    const char* xml = R"(
      <AnimatorController default="Idle">
        <Parameter name="State" type="Int"/>
        <Parameter name="Death" type="Trigger"/>
        <State name="Idle"/>
        <State name="Walk" clip="walk" speed="2"/>
        <State name="Die" clip="die"/>
        <Transition from="Idle" to="Walk" duration="0"><Condition mode="Equals" parameter="State" threshold="1"/></Transition>
        <AnyStateTransition to="Die" duration="0"><Condition mode="If" parameter="Death"/></AnyStateTransition>
      </AnimatorController>)";
    // The clip attributes in the XML are looked up by these keys, not by the clips' own names,
    // which are capitalised.
    AnimatorController::ClipLibrary clips{{"walk", walk}, {"die", die}};
    auto c = AnimatorController::FromXml(xml, clips);
    ASSERT_TRUE(c);
    auto* anim = obj->AddComponent<Animator>(c);
    anim->SetInteger("State", 1);
    engine.Frame(0.0);
    EXPECT_TRUE(anim->IsInState("Walk"));
    engine.RunFrames(60); // one second at state speed 2: two passes
    EXPECT_EQ(rx->hits, 2);
    anim->SetTrigger("Death");
    // One second covers the 0.5 s of Die with room to spare, and the end event must still have
    // come only once.
    engine.RunFrames(60);
    EXPECT_TRUE(anim->IsInState("Die"));
    EXPECT_EQ(rx->ends, 1);

    LogCapture log;
    struct Bad { const char* xml; const char* why; };
    const Bad bad[] = {
        {"<AnimatorController><State name='A' clip='run'/></AnimatorController>", "unknown clip"},
        {"<AnimatorController><State name='A'/><Transition from='A' to='B'/></AnimatorController>", "unknown state"},
        {"<AnimatorController><Parameter name='X' type='Vector'/></AnimatorController>", "unknown parameter type"},
        {"<AnimatorController><State name='A'/><AnyStateTransition to='A'><Condition mode='If' parameter='Q'/></AnyStateTransition></AnimatorController>", "unknown parameter"},
        {"<AnimatorController>", "not readable"},
    };
    for (const Bad& b : bad) {
        // A document that cannot be used yields an empty result and a logged reason, with no
        // half-built controller, so a caller has to test the result before using it.
        EXPECT_FALSE(AnimatorController::FromXml(b.xml, clips)) << b.xml;
        EXPECT_TRUE(log.Contains(b.why)) << b.why;
    }
}
