// The whole game as a player goes through it, on the real content: the start-up scene, the
// privacy gate, the menu over its map, a mission started from the menu, a win, and the way
// home; the map is loaded once while the ground does not change.
#include <map>
#include <string>

#include <engine/ui/Button.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneHandler.h>
#include <game/scenes/MainMenuScene.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class GameFlow : public PlayFixture {
protected:
    GameFlow() {
        counting = engine.scenes().sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode) { ++loads[s.name()]; });
    }
    /// Clicks the active button of that name.
    static bool Press(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) return false;
        b->Click();
        return true;
    }
    bool AtMenu(double seconds) { return RunUntil([] { return MainMenuScene::TakesInput(); }, seconds); }
    /// From the menu's play button to the first frame of the game phase.
    void PlayFromTheMenu() {
        ASSERT_TRUE(Press("Play"));
        ASSERT_TRUE(RunUntil([] { GameController* g = Gc(); return g && g->currentLevel && g->startCamera; }, 20.0));
        Run(0.2);
        gc = Gc();
        Play();
    }
    int Events() const {
        return static_cast<int>(platform->designEventsStandIn().Events().size() + platform->eventLogStandIn().Events().size() +
                                platform->progressionStandIn().Events().size());
    }
    std::string Ground(int id) const { return Controller::Instance()->data.Environments[static_cast<std::size_t>(id)].Name; }

    std::map<std::string, int> loads;
    Subscription counting;
};

TEST_F(GameFlow, StartUpConsentMenuMissionWinAndHomeKeepTheMap) {
    ASSERT_TRUE(GameScenes::StartGame(engine.scenes()));
    ASSERT_TRUE(RunUntil([] {
        const PrivacyPolicy* gate = GameObject::FindObjectOfType<PrivacyPolicy>();
        return gate && gate->panel && gate->panel->activeInHierarchy();
    }, 5.0)) << "a first start asks for consent";
    Run(1.0);
    EXPECT_EQ(Events(), 0) << "nothing is sent before the player answers";
    EXPECT_FALSE(MainMenuScene::TakesInput());
    ASSERT_TRUE(Press("Accept"));
    ASSERT_TRUE(AtMenu(10.0));
    EXPECT_EQ(Controller::Instance()->PPAccepted(), "Yes");
    EXPECT_GT(Events(), 0);
    const std::string forest = Ground(0);
    EXPECT_TRUE(engine.scenes().GetSceneByName(forest));
    EXPECT_FALSE(engine.scenes().GetSceneByName("StartUp"));

    PlayFromTheMenu();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(engine.scenes().GetSceneByName(MainMenuScene::kName));
    // The first level's deer, down by lung shots.
    AI& deer = *Targets().at(0);
    RaiseScope();
    for (int shots = 0; deer.IsAlive && !ActionCamera::Playing() && !gc->IsGameEnd() && shots < 8; ++shots) {
        ASSERT_TRUE(TakeShot(deer, BodyPart::Lungs));
        Step();
    }
    ASSERT_TRUE(WaitEnd(30.0));
    EXPECT_TRUE(gc->IsGameWin);

    dynamic_cast<GameplayUI*>(gc->gameUI.get())->OnHomeButton();
    ASSERT_TRUE(AtMenu(10.0));
    EXPECT_FALSE(engine.scenes().GetSceneByName("GamePlay"));
    EXPECT_EQ(loads[forest], 1) << "the map stayed under the menu and the mission";
    EXPECT_EQ(loads[MainMenuScene::kName], 2);
    EXPECT_EQ(SceneHandler::Instance()->LoadedScenes, std::vector<std::string>{forest});
}

TEST_F(GameFlow, AMissionOnAnotherGroundReplacesTheMapAndHomeKeepsTheNewOne) {
    Controller* c = Controller::Instance(); // the boot's
    c->SetPPAccepted("Yes");
    ASSERT_TRUE(GameScenes::StartGame(engine.scenes()));
    ASSERT_TRUE(AtMenu(10.0)) << "consent on record: no question asked";
    c->SetSelectedLevel(10); // the second ground's first level
    const std::string first = Ground(0), second = Ground(1);
    PlayFromTheMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gc->currentLevel->gameObject().name(), "Level_11");
    EXPECT_FALSE(engine.scenes().GetSceneByName(first));
    EXPECT_TRUE(engine.scenes().GetSceneByName(second));

    dynamic_cast<GameplayUI*>(gc->gameUI.get())->OnHomeButton();
    ASSERT_TRUE(AtMenu(10.0));
    EXPECT_EQ(loads[first], 1);
    EXPECT_EQ(loads[second], 1);
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

} // namespace
} // namespace qm::test
