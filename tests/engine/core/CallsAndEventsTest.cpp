/*
 * Checks the ways code is run later or at a distance: delayed calls by name, events with
 * subscriptions, and work posted from other threads, plus the repeatable random numbers. Delayed
 * calls and posted work wait for an engine frame, so those tests queue something, advance the
 * engine and count. Event handlers run inside Raise itself and need no frame.
 */
#include <gtest/gtest.h>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/core/Random.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>

#include <thread>

using namespace qm;

namespace {

// Invoke finds methods by string, so a method has to be bound under its name before it can be
// scheduled. Awake does this when the component is added.
struct Caller : Component {
    int hides = 0, ticks = 0;
    void Awake() override {
        Bind("OnHide", [this] { ++hides; });
        Bind("Tick", [this] { ++ticks; });
    }
};

struct CallsTest : ::testing::Test {
    Engine engine;
    Caller* caller = nullptr;
    void SetUp() override {
        engine.scenes().Register("Test", [](Scene&) {});
        caller = engine.scenes().LoadScene("Test")->Create("c")->AddComponent<Caller>();
    }
};

} // namespace

TEST_F(CallsTest, DelayedCallFiresOnceInGameTime) {
    caller->Invoke("OnHide", 1.f);
    engine.Run(0.9);
    EXPECT_EQ(caller->hides, 0);
    EXPECT_TRUE(caller->IsInvoking("OnHide"));
    // The total is now 1.1 s. Stopping short of 1 s and then passing it avoids depending on which
    // frame lands exactly on the due time.
    engine.Run(0.2);
    EXPECT_EQ(caller->hides, 1);
    engine.Run(2.0);
    EXPECT_EQ(caller->hides, 1);
}

TEST_F(CallsTest, CancelledCallNeverFires) {
    caller->Invoke("OnHide", 0.5f);
    caller->Invoke("Tick", 0.5f);
    engine.Run(0.2);
    caller->CancelInvoke("OnHide");
    engine.Run(1.0);
    EXPECT_EQ(caller->hides, 0);
    EXPECT_EQ(caller->ticks, 1) << "cancelling one name leaves the others";
}

TEST_F(CallsTest, PausedTimeHoldsCallsAndRepeatingCallsRepeat) {
    caller->InvokeRepeating("Tick", 0.5f, 0.5f);
    // Time stops after the call was scheduled, so this also shows that a waiting call is held and
    // not dropped.
    Time::SetTimeScale(0.f);
    engine.Run(2.0);
    EXPECT_EQ(caller->ticks, 0);
    Time::SetTimeScale(1.f);
    // Ticks fall due at 0.5, 1.0 and 1.5 s of game time. The extra 0.05 s absorbs frame rounding
    // without coming near the fourth at 2.0 s.
    engine.Run(1.55);
    EXPECT_EQ(caller->ticks, 3);
}

TEST_F(CallsTest, UnknownNameIsALoggedErrorAndDestroyedOwnersAreSkipped) {
    LogCapture log;
    caller->Invoke("NoSuchMethod", 0.f);
    // No frame has run yet: the unknown name is reported by Invoke itself, not when the call would
    // be due.
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    caller->Invoke("OnHide", 0.5f);
    GameObject::Destroy(&caller->gameObject());
    engine.Run(1.0); // must not touch the freed component
    SUCCEED();
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndOthersDuringRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared before the handlers, because the lambdas capture them by reference and reset them
    // from inside a raise.
    Subscription a, b, c;
    a = ev.Subscribe([&](int v) {
        calls.push_back(std::string("a").append(std::to_string(v)));
        a.Reset(); // itself
    });
    b = ev.Subscribe([&](int v) {
        calls.push_back(std::string("b").append(std::to_string(v)));
        c.Reset(); // a later one: must not run in this raise
    });
    c = ev.Subscribe([&](int v) { calls.push_back(std::string("c").append(std::to_string(v))); });
    Subscription d = ev.Subscribe([&](int v) { calls.push_back(std::string("d").append(std::to_string(v))); });
    // The first raise runs a, b and d, as b removes c before its turn. The second finds only b and
    // d, and resetting c again does nothing.
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "d1", "b2", "d2"}));
}

TEST(EventTest, SubscriptionEndsWithItsScopeAndOutlivesTheEvent) {
    int n = 0;
    Subscription outlives;
    {
        Event<> ev;
        {
            Subscription s = ev.Subscribe([&] { ++n; });
            ev.Raise();
        }
        // The inner subscription has ended, so this raise reaches nobody and n stays 1.
        ev.Raise();
        outlives = ev.Subscribe([&] { ++n; });
        EXPECT_EQ(ev.Count(), 1u);
    }
    outlives.Reset(); // the event is gone: harmless
    EXPECT_EQ(n, 1);
}

TEST(MainThreadTest, WorkPostedFromAnotherThreadRunsInTheFrame) {
    Engine engine;
    std::thread::id ranOn;
    std::thread worker([&] { MainThread::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first guarantees that the work was posted before the next check, which then shows
    // that posting only queues it. A default thread id stands for no thread.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::value(), first[i]);
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(3, 7);
        // The integer range leaves out its upper bound, while the float range may return it.
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        float f = Random::Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
