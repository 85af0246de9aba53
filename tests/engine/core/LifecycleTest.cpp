/*
 * Checks the order in which component callbacks arrive, and what activation, destruction, messages
 * and lookups do to a tree of objects. Probe components append "tag.Callback" strings to one
 * shared list, which the tests compare with the exact sequence they expect. Some callbacks come at
 * once, out of AddComponent or SetActive, and others only from a later engine frame, so the tests
 * read the list between the two. The fixture loads an empty scene and clears the list before each
 * test, because the list outlives the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>

using namespace qm;

namespace {

// One list for all probes, so the order across different objects can be compared as well as the
// order within one.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        g_calls.clear();
        // The builder adds nothing, so every object in the scene comes from the test itself and
        // objectCount() can be compared with 0 after a destroy.
        engine.scenes().Register("Test", [](Scene&) {});
        scene = engine.scenes().LoadScene("Test");
        ASSERT_NE(scene, nullptr);
    }
};

} // namespace

TEST_F(LifecycleTest, RunsAwakeEnableStartUpdateInOrder) {
    GameObject* o = scene->Create("o");
    o->AddComponent<Probe>("a");
    // On an active object AddComponent wakes and enables the component before it returns; Start
    // waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    // Start comes once, before the first Update: 2 calls from adding, 1 Start, then 2 calls in
    // each of 2 frames make 7 entries.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                                 "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationIsTopDownAndDeactivationChildrenFirst) {
    GameObject* parent = scene->Create("parent");
    // Switched off before the child exists, so the child keeps its own active flag yet is inactive
    // through its parent.
    parent->SetActive(false);
    GameObject* child = scene->Create("child", &parent->transform());
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes on an inactive object";

    parent->SetActive(true);
    // The parent gets both Awake and OnEnable before the child gets either, so a child can rely on
    // a parent that is ready.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
    // activeInHierarchy() takes the parents into account while activeSelf() is the object's own
    // flag, which the parent's change leaves alone.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    GameObject* o = scene->Create("o");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>("a");
    // Disabled while the object still sleeps; on an active object AddComponent would already have
    // called OnEnable. Awake depends on the object alone, the later callbacks on the component's
    // enabled flag too.
    p->SetEnabled(false);
    o->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    p->SetEnabled(true);
    engine.Frame(1.0 / 60);
    // Start was held back, not lost: it runs in the first frame after the component is enabled,
    // and Awake is not repeated.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsEmpty) {
    GameObject* parent = scene->Create("parent");
    GameObject* child = scene->Create("child", &parent->transform());
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    // The refs turn false once their objects are gone. The raw pointers must not be used after the
    // frame below, so only the refs are asked.
    Ref<GameObject> refParent(parent), refChild(child);
    g_calls.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(refParent) << "still there until the end of the frame";
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    // Disabled children first, then destroyed children first; never updated after Destroy... the
    // frame still updated them once since Destroy was called before the frame.
    std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
    // The last four entries are compared because the frame's Start and Update calls stand before
    // them. The whole tree is disabled before the first OnDestroy.
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(LifecycleTest, ChangesInsideCallbacksAreSafe) {
    // A component that, on activation, creates siblings, re-parents itself and destroys others.
    struct Wild : Component {
        GameObject* victim = nullptr;
        void OnEnable() override {
            // Adds a child to the very parent whose children are being activated, so the list
            // changes in the middle of the walk.
            GameObject* made = GameObject::Create("made", transform().parent());
            made->AddComponent<Probe>("m");
            if (victim) GameObject::Destroy(victim);
            // Takes the object itself out of that same list, while its own OnEnable is still
            // running.
            transform().SetParent(nullptr);
        }
    };
    GameObject* root = scene->Create("root");
    root->SetActive(false);
    GameObject* a = scene->Create("a", &root->transform());
    GameObject* b = scene->Create("b", &root->transform());
    b->AddComponent<Probe>("b");
    // Works only because root is inactive: otherwise OnEnable would run inside AddComponent,
    // before victim is set.
    a->AddComponent<Wild>()->victim = b;
    root->SetActive(true);
    // Destroy is deferred, so "b" needs a frame to go away before Find can miss it.
    engine.RunFrames(2);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_NE(GameObject::Find("made"), nullptr);
}

TEST_F(LifecycleTest, MessagesReachBoundMethodsWithoutRequiringReceivers) {
    struct Receiver : Component {
        int hits = 0;
        // Both objects are active, so Awake, and with it the binding, is done by the time
        // AddComponent returns.
        void Awake() override { Bind("OnHit", [this] { ++hits; }); }
    };
    GameObject* root = scene->Create("root");
    GameObject* kid = scene->Create("kid", &root->transform());
    auto* r1 = root->AddComponent<Receiver>();
    auto* r2 = kid->AddComponent<Receiver>();
    root->SendMessage("OnHit");
    root->SendMessage("Nobody");
    root->BroadcastMessage("OnHit");
    kid->SendMessageUpwards("OnHit");
    // The root is hit by its own send, the broadcast and the upward send from the kid: 3. The kid
    // misses the first one: 2.
    EXPECT_EQ(r1->hits, 3);
    EXPECT_EQ(r2->hits, 2);
}

TEST_F(LifecycleTest, LookupsFindComponentsInTree) {
    struct A : Component {};
    struct B : Component {};
    GameObject* root = scene->Create("root");
    GameObject* kid = scene->Create("kid", &root->transform());
    GameObject* grandkid = scene->Create("grandkid", &kid->transform());
    auto* a = grandkid->AddComponent<A>();
    auto* b = root->AddComponent<B>();
    EXPECT_EQ(root->GetComponentInChildren<A>(), a);
    EXPECT_EQ(grandkid->GetComponentInParent<B>(), b);
    kid->SetActive(false);
    // The grandkid's own flag is still on, but its parent is inactive and that hides it; passing
    // true includes such objects.
    EXPECT_EQ(root->GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<A>(true), a);
    EXPECT_EQ(GameObject::FindObjectOfType<A>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<A>(true), a);
    // The path holds names relative to root, parted by slashes, and is followed through the
    // inactive kid as well.
    EXPECT_EQ(root->transform().Find("kid/grandkid"), &grandkid->transform());
}

TEST_F(LifecycleTest, ObjectQueuedForDestructionButFreedFirstIsSkipped) {
    engine.scenes().Register("Other", [](Scene& s) {
        GameObject* doomed = s.Create("doomed");
        GameObject::Destroy(doomed); // queued while building ...
    });
    engine.scenes().LoadScene("Other", LoadSceneMode::Additive);
    engine.scenes().UnloadSceneAsync("Other");
    engine.scenes().Step(); // ... and freed with its scene before the queue is flushed
    engine.Frame(1.0 / 60);
    // There is no value to compare: the test passes when the frame gets through the queue without
    // touching the freed object.
    SUCCEED();
}
