// The start-up scene and the plain menu as the game builds them from their layouts: every
// piece of the flow is bound, and a loading screen whose layout is broken stops the scene
// that carries it, naming the file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Resources.h>
#include <game/mission/Loading.h>
#include <game/mission/MapRequest.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneHandler.h>
#include <game/mission/StartUp.h>
#include <game/scenes/GameScenes.h>
#include <game/scenes/MainMenuScene.h>
#include <game/scenes/StartUpMark.h>
#include <game/scenes/StartUpScene.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// The controller is made before the scenes are registered, and the layouts come from the content
// folder of the source tree, so these tests check the real files.
class FlowScenes : public GameWorld {
protected:
    FlowScenes() {
        MakeController();
        EXPECT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    }
    template <typename T> static T* Find() { return GameObject::FindObjectOfType<T>(true); }
};

// Checks the bindings straight after loading, before a frame has run, and the visible behaviour
// after that.
TEST_F(FlowScenes, TheStartUpSceneBindsItsGateStartUpMarkAndLoadingScreen) {
    ASSERT_NE(engine.scenes().LoadScene(StartUpScene::kName), nullptr);
    SceneHandler* handler = SceneHandler::Instance();
    ASSERT_NE(handler, nullptr);
    // Comparing whole lists also checks the order and the number of the names, not just that they
    // occur.
    std::vector<std::string> grounds;
    for (const Environment& e : controller->data.Environments) grounds.push_back(e.Name);
    EXPECT_EQ(handler->mapsName, grounds);

    PrivacyPolicy* gate = Find<PrivacyPolicy>();
    StartUp* start = Find<StartUp>();
    StartUpMark* mark = Find<StartUpMark>();
    ASSERT_TRUE(gate && start && mark);
    EXPECT_TRUE(gate->panel);
    EXPECT_EQ(&gate->gameObject(), &start->gameObject()) << "the gate enables the start-up beside it";
    EXPECT_TRUE(mark->ring && mark->group);
    const Loading* loading = start->loading.get();
    ASSERT_NE(loading, nullptr);
    // The loading screen has to stay disabled at first; its target and current scene are already
    // set for when it is enabled.
    EXPECT_FALSE(loading->enabled());
    EXPECT_EQ(loading->target, MainMenuScene::kName);
    EXPECT_EQ(loading->current, StartUpScene::kName);
    EXPECT_TRUE(loading->SplashEvent);
    EXPECT_TRUE(loading->Progress && loading->Percentage);
    EXPECT_EQ(loading->Progress->type, ImageType::Filled);
    EXPECT_EQ(loading->Percentage->text(), "00.00");
    // The privacy panel is checked after two frames have run, so that the gate has had the chance
    // to show it.
    engine.RunFrames(2);
    EXPECT_TRUE(gate->panel->activeInHierarchy()) << "a first start asks";
}

TEST_F(FlowScenes, TheMenuWaitsForTheMapBeforeItsLoadingScreenRuns) {
    ASSERT_TRUE(GameScenes::OpenMenu(engine.scenes()));
    // Waits at most 60 frames and stops as soon as the menu takes input. Running out of frames is
    // not an error here; the expectation below reports it.
    for (int i = 0; i < 60 && !MainMenuScene::TakesInput(); ++i) engine.RunFrames(1);
    ASSERT_NE(engine.scenes().GetSceneByName(MainMenuScene::kName), nullptr);
    EXPECT_TRUE(MainMenuScene::TakesInput());
    const MapRequest* request = Find<MapRequest>();
    ASSERT_NE(request, nullptr);
    // The loading component is looked up on the map request's own object, so one placed elsewhere
    // in the scene would not satisfy the test.
    const Loading* loading = request->GetComponent<Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->enabled());
    EXPECT_EQ(loading->target, "GamePlay");
    EXPECT_EQ(loading->current, MainMenuScene::kName);
}

TEST_F(FlowScenes, ABrokenLoadingLayoutStopsTheScenesThatCarryIt) {
    Resources::Override("ui/loading", "<layout>\n  <image name=\"Bar\" sprite=\"Rng(20)\"/>\n</layout>");
    auto op = engine.scenes().LoadSceneAsync(StartUpScene::kName);
    ASSERT_NE(op, nullptr);
    engine.RunFrames(4);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), "ui/loading.xml:2: unknown sprite 'Rng'");

    // Replaces the first override with a layout whose elements can be read but which has no Bar,
    // so this load has to fail at binding and not at a sprite.
    Resources::Override("ui/loading", "<layout>\n  <text name=\"Percentage\"/>\n</layout>");
    op = engine.scenes().LoadSceneAsync(MainMenuScene::kName);
    engine.RunFrames(4);
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("no element 'Bar'"), std::string::npos) << op->error();
    // A failed load must not leave a half-built menu among the loaded scenes.
    EXPECT_EQ(engine.scenes().GetSceneByName(MainMenuScene::kName), nullptr);
}

} // namespace
} // namespace qm::test
