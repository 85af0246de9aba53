// The whole game as a player goes through it, on the real content: the start-up scene, the
// privacy gate, the menu over its map, a mission started from the menu, a win, and the way
// home; the map is loaded once while the ground does not change.
#include <map>
#include <string>

#include <engine/ui/Button.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneHandler.h>
#include <engine/ui/Text.h>
#include <game/menus/UIScreenHandler.h>
#include <game/mission/AIMeta.h>
#include <game/mission/LevelManager.h>
#include <game/rewards/MissionEnd.h>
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
    /// Through the menu as a player goes (HUNT, the normal mode, the card of `level`, the
    /// weapon screen's NEXT) to the first frame of the game phase.
    void PlayFromTheMenu(int level = 0) {
        for (const std::string& button : std::vector<std::string>{"Hunt", "Mode0", "Card" + std::to_string(level + 1), "Next"}) {
            ASSERT_TRUE(Press(button)) << button;
            Run(0.5);
        }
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
    /// The result screen of the mission.
    MissionEnd* Result() const { return gc->gameUI->GetComponentInChildren<MissionEnd>(true); }
    /// Presses a button of the result screen as a finger would: it must be shown and live.
    static void PressOnScreen(const Ref<GameObject>& o) {
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        ASSERT_TRUE(b && b->gameObject().activeInHierarchy() && b->IsInteractable());
        b->Click();
    }
    /// From a won mission's end panel through the result screen: past the weapon progression,
    /// the rewards counted up, no thanks to the multiplier, "not now" when the game asks for a
    /// rating, and home once the coins land.
    void LeaveTheWin() {
        Step(); // the screen opens
        MissionEnd* end = Result();
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(RunUntil([&] { return end->progressionNoThanksBtn->activeSelf(); }, 10.0));
        PressOnScreen(end->progressionNoThanksBtn);
        ASSERT_TRUE(RunUntil([&] { return end->NoThanks->gameObject().activeSelf(); }, 15.0));
        PressOnScreen(Ref<GameObject>(&end->NoThanks->gameObject()));
        const Ref<GameObject> rate = end->rateUsPopUpPanel; // gone with the mission scene
        auto asked = [&] { return rate && rate->activeInHierarchy(); };
        ASSERT_TRUE(RunUntil([&] { return MainMenuScene::TakesInput() || asked(); }, 15.0))
            << "the coins landed, then the loading panel went home";
        if (asked()) {
            for (Button* b : rate->GetComponentsInChildren<Button>()) {
                if (b->gameObject().name() == "NotNow") PressOnScreen(Ref<GameObject>(&b->gameObject()));
            }
            ASSERT_TRUE(AtMenu(15.0)) << "not now, and home";
        }
    }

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
    c->SetUnlockLevel(10); // the second ground's first level is open (and selected)
    const std::string first = Ground(0), second = Ground(1);
    PlayFromTheMenu(10);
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

TEST_F(GameFlow, ALevelCardStartsItsOwnMissionAndHomeShowsTheNewWallet) {
    Controller* c = Controller::Instance();
    c->SetPPAccepted("Yes");
    c->SetUnlockLevel(3); // levels 1 to 4 open
    ASSERT_TRUE(GameScenes::OpenMenu(engine.scenes()));
    ASSERT_TRUE(AtMenu(10.0));
    PlayFromTheMenu(2); // the third card: the boar of "Tusks in the Brush"
    if (HasFatalFailure()) return;
    EXPECT_EQ(c->SelectedLevel(), 2);
    EXPECT_EQ(gc->currentLevel->gameObject().name(), "Level_3");
    const Level& level = c->getCurrentLevel(0, 2);
    ASSERT_FALSE(gc->currentLevel->Enemies.empty());
    EXPECT_EQ(static_cast<int>(gc->currentLevel->Enemies[0]->type), level.Card);
    EXPECT_TRUE(engine.scenes().GetSceneByName(Ground(level.MapID)));

    AI& boar = *Targets().at(0);
    RaiseScope();
    for (int shots = 0; boar.IsAlive && !ActionCamera::Playing() && !gc->IsGameEnd() && shots < 8; ++shots) {
        ASSERT_TRUE(TakeShot(boar, BodyPart::Lungs));
        Step();
    }
    ASSERT_TRUE(WaitEnd(30.0));
    EXPECT_TRUE(gc->IsGameWin);
    // The result screen pays for the win and leads home.
    LeaveTheWin();
    if (HasFatalFailure()) return;
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->currentScreen, UIScreenHandler::ScreenType::Main);
    EXPECT_EQ(hub->cashText->text(), "260"); // 100 to start, 160 for the boar
    EXPECT_EQ(hub->xpsText->text(), "XPS :72/224");
    EXPECT_EQ(hub->goldText->text(), "735"); // 500 to start, 160 + 5 + 70 for the boar
}

// A win and then a loss, each started from the menu: the result screen pays into the profile
// as it counts, and every way out leads back to the menu.
TEST_F(GameFlow, AWinAndALossFromTheMenuPayThroughTheResultScreenAndLeadHome) {
    Controller* c = Controller::Instance();
    c->SetPPAccepted("Yes");
    ASSERT_TRUE(GameScenes::StartGame(engine.scenes()));
    ASSERT_TRUE(AtMenu(10.0));

    int gold = c->Gold(), cash = c->Cash(), xps = c->Xps(), energy = c->Energy();
    PlayFromTheMenu();
    if (HasFatalFailure()) return;
    const int reward = gc->currentLevel->CashReward, xp = gc->currentLevel->LevelXp;
    gc->enemiesKilled = 1;
    gc->OnGameEnd(0, true);
    ASSERT_TRUE(WaitEnd(2.0));
    LeaveTheWin();
    if (HasFatalFailure()) return;
    EXPECT_EQ(c->Gold() - gold, reward + 5 + xp);
    EXPECT_EQ(c->Cash() - cash, reward);
    EXPECT_EQ(c->Xps() - xps, xp);
    EXPECT_EQ(c->Energy() - energy, 1);
    EXPECT_EQ(c->SelectedLevel(), 1) << "the next level is the one the menu offers";
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->goldText->text(), c->GetGold()) << "the wallet in the top bar shows the new amounts";
    EXPECT_EQ(hub->cashText->text(), c->GetCash());

    gold = c->Gold(), cash = c->Cash();
    PlayFromTheMenu(1);
    if (HasFatalFailure()) return;
    EXPECT_EQ(gc->currentLevel->gameObject().name(), "Level_2");
    gc->enemiesKilled = 2;
    gc->OnGameEnd(0, false);
    ASSERT_TRUE(WaitEnd(2.0));
    Step();
    MissionEnd* end = Result();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(RunUntil([&] { return end->IsRewardDone(); }, 10.0));
    PressOnScreen(Ref<GameObject>(&end->Home->gameObject()));
    ASSERT_TRUE(AtMenu(15.0));
    EXPECT_EQ(c->Gold() - gold, 10);
    EXPECT_EQ(c->Cash(), cash);
    EXPECT_EQ(c->SelectedLevel(), 1);
    hub = UIScreenHandler::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->goldText->text(), c->GetGold());
}

} // namespace
} // namespace qm::test
