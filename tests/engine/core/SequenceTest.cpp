/*
 * Checks coroutine sequences: when each kind of wait resumes, and what stops a sequence for good.
 * A Runner component owns the sequences, StartSequence runs one up to its first wait, and engine
 * frames then drive it on. The tests see progress through flags, counters and logs passed in by
 * reference, so those variables must outlive the sequence. Frames step by 1/60 s where the exact
 * number of frames counts.
 */
#include <gtest/gtest.h>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/Sequence.h>
#include <engine/core/Time.h>

using namespace qm;

namespace {

// Adds nothing to Component; it is there to give sequences an owner.
struct Runner : Component {};

struct SequenceTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    Runner* runner = nullptr;
    void SetUp() override {
        engine.scenes().Register("Test", [](Scene&) {});
        scene = engine.scenes().LoadScene("Test");
        runner = scene->Create("runner")->AddComponent<Runner>();
    }
    // Frames of real time until flag turns true; -1 if it never does within the limit.
    int FramesUntil(const bool& flag, int limit = 2000) {
        // Counts from 1, so the result includes the frame in which the flag was set. The flag is a
        // reference, which lets the loop see the sequence write to it.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(1.0 / 60);
            if (flag) return i;
        }
        return -1;
    }
};

// The coroutine keeps the reference to done, not a copy, and writes through it after the wait.
Sequence WaitThenSet(float s, bool& done) {
    co_await Wait(s);
    done = true;
}

Sequence RealWaitThenSet(float s, bool& done) {
    co_await WaitRealtime(s);
    done = true;
}

} // namespace

TEST_F(SequenceTest, GameTimeWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        int expectedFrames; // at 60 frames a second, for a 1 s wait
    };
    // A frame adds scale/60 s of game time, so 1 s takes 60/scale frames: 60/0.2 = 300 and 60/2 =
    // 30.
    for (Case c : {Case{1.f, 60}, Case{0.2f, 300}, Case{2.f, 30}}) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(c.scale);
        bool done = false;
        runner->StartSequence(WaitThenSet(1.f, done));
        EXPECT_EQ(FramesUntil(done), c.expectedFrames);
    }
}

TEST_F(SequenceTest, GameTimeWaitHoldsAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    Time::SetTimeScale(0.f);
    bool game = false, real = false;
    runner->StartSequence(WaitThenSet(0.5f, game));
    runner->StartSequence(RealWaitThenSet(0.5f, real));
    // Ten times the length of the waits, yet no game time passes at scale 0.
    engine.Run(5.0);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.f);
    // The wait gained nothing while time stood still, so the full 0.5 s is left: 30 frames.
    EXPECT_EQ(FramesUntil(game), 30);
}

TEST_F(SequenceTest, FrameWaitsResumeInTheirStage) {
    std::vector<std::string> log;
    struct Recorder : Component {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("Update" + std::to_string(Time::frameCount())); }
        void LateUpdate() override { log->push_back("Late" + std::to_string(Time::frameCount())); }
    };
    auto* rec = scene->Create("rec")->AddComponent<Recorder>();
    // Must be set before the first frame, because Update and LateUpdate write through the pointer
    // unchecked.
    rec->log = &log;
    // The log comes in as a parameter, not a capture: parameters live in the coroutine's own
    // frame, captures in the lambda object, which may be gone when the sequence resumes.
    auto seq = [](std::vector<std::string>& l) -> Sequence {
        l.push_back("start" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        l.push_back("next" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        l.push_back("end" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        l.push_back("end" + std::to_string(Time::frameCount()));
    };
    engine.Frame(1.0 / 60); // frame 1: Start of the recorder
    // Drops the recorder's own entries from frame 1, so the log begins with the sequence.
    log.clear();
    rec->StartSequence(seq(log));
    engine.RunFrames(2);
    // "start1" is logged inside StartSequence, still in frame 1. NextFrame resumes after Update
    // and EndOfFrame after LateUpdate of the same frame; a second EndOfFrame asked for at that
    // point waits for the end of frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"start1", "Update2", "next2", "Late2", "end2", "Update3", "Late3", "end3"}));
}

TEST_F(SequenceTest, WaitUntilAndNestedSequences) {
    int counter = 0;
    bool done = false;
    auto inner = [](int& c) -> Sequence {
        co_await WaitUntil([&c] { return c >= 3; });
        c = 100;
    };
    auto outer = [&](int& c, bool& d) -> Sequence {
        // The outer sequence rests until the inner one has finished, then goes on in the same
        // frame.
        co_await inner(c);
        c += 1;
        d = true;
    };
    runner->StartSequence(outer(counter, done));
    for (int i = 0; i < 3; ++i) {
        counter++;
        engine.Frame(1.0 / 60);
    }
    EXPECT_TRUE(done);
    // The counter reaches 3 before the third frame, where the inner sequence sets it to 100 and
    // the outer one adds 1.
    EXPECT_EQ(counter, 101);
}

TEST_F(SequenceTest, StoppedSequencesNeverResumeAndRunTheirCleanup) {
    // Its destructor runs when the coroutine frame is destroyed, which shows that a stopped
    // sequence is freed and not just forgotten.
    struct Guard {
        int* cleaned;
        ~Guard() { ++*cleaned; }
    };
    auto guarded = [](int& cleaned, bool& resumed) -> Sequence {
        Guard g{&cleaned};
        co_await Wait(0.5f);
        resumed = true;
    };
    struct Case {
        const char* name;
        std::function<void(GameObject&, Runner&)> stop;
    };
    std::vector<Case> cases = {
        {"StopAllSequences", [](GameObject&, Runner& r) { r.StopAllSequences(); }},
        {"deactivation", [](GameObject& o, Runner&) { o.SetActive(false); }},
        {"parent deactivation", [](GameObject& o, Runner&) { o.transform().parent()->gameObject().SetActive(false); }},
        {"destruction", [](GameObject& o, Runner&) { GameObject::Destroy(&o); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = scene->Create("parent");
        GameObject* o = scene->Create("o", &parent->transform());
        auto* r = o->AddComponent<Runner>();
        int cleaned = 0;
        bool resumed = false;
        // Runs as far as the wait, so the guard exists before the sequence is stopped.
        r->StartSequence(guarded(cleaned, resumed));
        c.stop(*o, *r);
        // Twice the length of the wait, so a sequence that was still alive would have resumed by
        // now. Destruction also needs these frames, since it is deferred.
        engine.Run(1.0);
        EXPECT_FALSE(resumed);
        // Exactly once: 0 would mean a leaked coroutine, 2 a double destroy.
        EXPECT_EQ(cleaned, 1);
        if (parent) GameObject::Destroy(parent);
        engine.Frame(1.0 / 60);
    }
}

TEST_F(SequenceTest, DisablingTheComponentKeepsItsSequences) {
    bool done = false;
    runner->StartSequence(WaitThenSet(0.2f, done));
    // Unlike deactivating the object, disabling the component leaves its sequences running.
    runner->SetEnabled(false);
    engine.Run(0.5);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    runner->gameObject().SetActive(false);
    bool done = false;
    // Refusal shows in the handle, which is not running, and in the log.
    EXPECT_FALSE(runner->StartSequence(WaitThenSet(0.f, done)).IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SequenceTest, OneSequenceCanStopAnotherOrItself) {
    SequenceHandle other;
    bool otherDone = false, selfResumed = false;
    // Waits longer than the stopper's 0.1 s, so it is still pending when it gets stopped.
    other = runner->StartSequence(WaitThenSet(0.3f, otherDone));
    auto stopper = [](Runner& r, SequenceHandle& h, bool& resumed) -> Sequence {
        co_await Wait(0.1f);
        r.StopSequence(h);
        r.StopAllSequences(); // itself too: it runs on to its next wait, then never again
        co_await Wait(0.1f);
        resumed = true;
    };
    runner->StartSequence(stopper(*runner, other, selfResumed));
    engine.Run(1.0);
    EXPECT_FALSE(otherDone);
    EXPECT_FALSE(selfResumed);
    // Both sequences have also left the engine's list, including the one that stopped itself while
    // it was running.
    EXPECT_EQ(engine.sequences().Count(), 0u);
}
