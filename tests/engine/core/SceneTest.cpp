/*
 * Checks how scenes load, replace each other, unload and fail. The fixture registers three small
 * builders, and LoadToEnd runs engine frames until an asynchronous load is done, so the tests can
 * look at the result by finding objects by name. A static counter of Awake calls shows whether the
 * objects of a scene have been woken yet. Loading and unloading advance only while frames run.
 */
#include <gtest/gtest.h>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>

using namespace qm;

namespace {

struct Awakened : Component {
    // Shared by all instances, so it counts awakenings across scenes; SetUp sets it back to 0 for
    // each test.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

struct SceneTest : ::testing::Test {
    Engine engine;
    // Bound to the engine's own manager, so engine has to stay declared above it.
    SceneManager& sm = engine.scenes();
    void SetUp() override {
        Awakened::awakes = 0;
        sm.Register("Map", [](Scene& s) { s.Create("Terrain")->AddComponent<Awakened>(); });
        sm.Register("Menu", [](Scene& s) { s.Create("MenuRoot")->AddComponent<Awakened>(); });
        sm.Register("Mission", [](Scene& s) { s.Create("MissionRoot"); });
    }
    // Gives up after 20 frames, so a load that hangs fails a test instead of blocking it; the
    // operation returned may then be unfinished. The name must be registered, since an unknown one
    // yields a null operation that the loop would dereference.
    std::shared_ptr<AsyncOperation> LoadToEnd(const char* name, LoadSceneMode mode) {
        auto op = sm.LoadSceneAsync(name, mode);
        for (int i = 0; i < 20 && !op->isDone(); ++i) engine.Frame(1.0 / 60);
        return op;
    }
};

} // namespace

TEST_F(SceneTest, AsyncLoadProgressesOverFramesAndAwakesOnCompletion) {
    auto op = sm.LoadSceneAsync("Map");
    ASSERT_TRUE(op);
    int completions = 0;
    op->OnCompleted([&](AsyncOperation& o) {
        ++completions;
        EXPECT_TRUE(o.isDone());
    });
    std::vector<float> progress;
    while (!op->isDone()) {
        // Asked before each frame, so an object that wakes while the load is still under way is
        // caught.
        EXPECT_EQ(Awakened::awakes, 0) << "objects sleep until the scene activates";
        engine.Frame(1.0 / 60);
        progress.push_back(op->progress());
    }
    // The load has to be spread over at least 3 frames; the sorted check allows equal neighbours
    // but no step back.
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Awakened::awakes, 1);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Map");
    EXPECT_NE(GameObject::Find("Terrain"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheMapAndSingleLoadReplacesIt) {
    LoadToEnd("Map", LoadSceneMode::Single);
    LoadToEnd("Menu", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("Terrain"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Map") << "additive loads leave the active scene";

    // Only asks for the unload; the frames that the next LoadToEnd runs carry it out.
    sm.UnloadSceneAsync("Menu");
    LoadToEnd("Mission", LoadSceneMode::Additive);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Terrain"), nullptr);

    LoadToEnd("Menu", LoadSceneMode::Single);
    EXPECT_EQ(GameObject::Find("Terrain"), nullptr);
    EXPECT_EQ(GameObject::Find("MissionRoot"), nullptr);
    EXPECT_EQ(sm.sceneCount(), 1);
}

TEST_F(SceneTest, KeptObjectsSurviveSingleLoads) {
    LoadToEnd("Map", LoadSceneMode::Single);
    GameObject* service = GameObject::Create("Service");
    GameObject* child = GameObject::Create("ServiceChild", &service->transform());
    GameObject::DontDestroyOnLoad(child); // its root is kept, with the whole tree
    Ref<GameObject> ref(service);
    LoadToEnd("Menu", LoadSceneMode::Single);
    EXPECT_TRUE(ref);
    EXPECT_NE(GameObject::Find("ServiceChild"), nullptr);
    // The service was only the parent of the object passed in, yet it now belongs to the kept
    // scene, which a single load does not clear.
    EXPECT_EQ(service->scene(), &sm.KeptScene());
}

TEST_F(SceneTest, UnknownSceneIsALoggedError) {
    LogCapture log;
    // An unknown name gives a null operation, not one that reports failed(), so callers must check
    // the pointer first.
    EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(sm.UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, ReparentingAcrossScenesMovesTheObject) {
    LoadToEnd("Map", LoadSceneMode::Single);
    LoadToEnd("Menu", LoadSceneMode::Additive);
    GameObject* terrain = GameObject::Find("Terrain");
    GameObject* menu = GameObject::Find("MenuRoot");
    // Terrain was built by "Map", but a child belongs to the scene of its parent. Unloading "Menu"
    // therefore takes it along although "Map" stays loaded.
    terrain->transform().SetParent(&menu->transform());
    EXPECT_EQ(terrain->scene(), menu->scene());
    sm.UnloadSceneAsync("Menu");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(GameObject::Find("Terrain"), nullptr);
}

TEST_F(SceneTest, AFailedBuildLeavesTheLoadedScenesAndNamesTheReason) {
    sm.Register("Broken", [](Scene& s) {
        // Made before the failure is reported, so there is a half-built scene to throw away.
        s.Create("Half")->AddComponent<Awakened>();
        s.FailBuild("no bullet camera wired");
        // FailBuild does not end the builder; the second call shows that the first reason is the
        // one kept.
        s.FailBuild("a later reason");
    });
    LoadToEnd("Map", LoadSceneMode::Single);
    // Loading the map has already raised the counter to 1; from here on 0 means that the broken
    // scene woke nothing.
    Awakened::awakes = 0;
    auto op = LoadToEnd("Broken", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), "no bullet camera wired");
    EXPECT_EQ(op->scene(), nullptr);
    EXPECT_EQ(Awakened::awakes, 0) << "nothing of a refused scene wakes";
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    ASSERT_EQ(sm.sceneCount(), 1) << "a single load that fails does not unload the map";
    EXPECT_EQ(sm.GetActiveScene()->name(), "Map");
    // A failed load must not block the manager: the next one goes through.
    EXPECT_FALSE(LoadToEnd("Menu", LoadSceneMode::Additive)->failed());
}
