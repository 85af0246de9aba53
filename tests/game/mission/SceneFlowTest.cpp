// The scene flow: start-up to the map and the menu, menu to mission keeping or replacing the
// map, mission back to the menu; the one-shot map notification; bad map ids and scene names.
#include <algorithm>
#include <vector>

#include <engine/core/Log.h>

#include "SceneFlowFixture.h"

namespace qm::test {
namespace {

// Every test gets a fresh fixture: Boot goes from start-up to the menu, ToMission on to the
// mission and Home back again. The builds map counts how often each scene was built, which is how
// a kept map is told from one that was unloaded and loaded again.
class SceneFlow : public SceneFlowFixture {};

TEST_F(SceneFlow, OnTheSameGroundTheMapIsLoadedOnceFromStartUpToMissionAndBack) {
    Boot();
    EXPECT_EQ(builds["Forest"], 1);
    EXPECT_FALSE(Loaded("StartUp"));
    EXPECT_EQ(engine.scenes().GetActiveScene(), engine.scenes().GetSceneByName("Forest"));

    ToMission();
    EXPECT_EQ(menuHeard, 1) << "the map-loaded notification fires once";
    EXPECT_FALSE(Loaded("MainMenu"));
    EXPECT_TRUE(Loaded("Forest"));
    Home();
    EXPECT_FALSE(Loaded("GamePlay"));
    ToMission();
    Home();

    EXPECT_EQ(builds["Forest"], 1) << "the map stayed under the menu and the mission";
    EXPECT_EQ(builds["Plain"], 0);
    EXPECT_EQ(builds["GamePlay"], 2);
    // One menu comes from Boot and one from each of the two trips Home, because the menu is
    // unloaded on the way to a mission and built afresh on the return.
    EXPECT_EQ(builds["MainMenu"], 3);
    EXPECT_EQ(handler->LoadedScenes, std::vector<std::string>{"Forest"});
    EXPECT_EQ(engine.scenes().GetActiveScene(), engine.scenes().GetSceneByName("Forest"));
    // The two scenes are the map and the menu; a third would mean that a mission or the start-up
    // scene was left behind.
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(SceneFlow, AnotherGroundReplacesTheMapAndStillLoadsTheMission) {
    Boot();
    controller->SetSelectedLevel(1); // mode 0's level 1 is on the Plain
    ToMission();
    EXPECT_EQ(builds["Plain"], 1);
    EXPECT_FALSE(Loaded("Forest"));
    EXPECT_FALSE(Loaded("MainMenu"));
    EXPECT_EQ(builds["GamePlay"], 1);
    EXPECT_EQ(menuHeard, 1) << "fired once, when the new map was in";
    // The list holds what is loaded now, not a history: Forest leaves it when Plain takes its
    // place.
    EXPECT_EQ(handler->LoadedScenes, std::vector<std::string>{"Plain"});
    EXPECT_EQ(handler->prevMap, "Plain");

    // Home keeps the new map; a mission on the first ground replaces it again.
    Home();
    EXPECT_EQ(builds["Plain"], 1);
    controller->SetSelectedLevel(2);
    ToMission();
    // The first build was Boot's. A replaced map is unloaded rather than kept aside, so going back
    // to its ground costs a second build.
    EXPECT_EQ(builds["Forest"], 2);
    EXPECT_FALSE(Loaded("Plain"));
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(SceneFlow, TheMapNotificationFiresOnceForEachRequest) {
    Boot();
    int heard = 0;
    // The Subscription has to be held for as long as the listener should live, since letting go of
    // it removes the listener; the inner block further down relies on that.
    Subscription once = handler->OnLoadLevel.Subscribe([&] {
        ++heard;
        handler->LoadMap(0); // asking again from inside must not call this listener again
    });
    EXPECT_EQ(handler->LoadMap(0), nullptr) << "already loaded: nothing to return";
    // For a loaded map the listener runs inside LoadMap itself, with no frame in between. The
    // nested LoadMap(0) would call it again without end if it were still subscribed at that
    // moment, so a listener must be forgotten before it is called.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(handler->OnLoadLevel.Count(), 0u);
    handler->LoadMap(0);
    EXPECT_EQ(heard, 1) << "forgotten after it fired";

    // A listener for a map that is not loaded yet hears once, when it is in.
    once = handler->OnLoadLevel.Subscribe([&] { ++heard; });
    // A non-null result means a load has begun. The listener then waits for the map, so the count
    // stays at 1 until Settle has let the load finish.
    ASSERT_NE(handler->LoadMap(1), nullptr);
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(heard, 2);
    engine.RunFrames(5);
    EXPECT_EQ(heard, 2);

    // A listener that goes before the map arrives is not called.
    {
        Subscription gone = handler->OnLoadLevel.Subscribe([&] { ++heard; });
    }
    // Plain is the loaded map by now, so this is a real load that takes frames, and the listener
    // is gone before the map arrives.
    handler->LoadMap(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(heard, 2);
}

TEST_F(SceneFlow, ABadMapIdTakesTheFirstMapAndAnUnknownSceneLeavesEverythingAsItIs) {
    LogCapture log;
    // No map is loaded yet, so the fallback from id 7 to map 0 starts a real load. The later call
    // with -1 falls back to the same map, finds it loaded and returns null.
    ASSERT_NE(handler->LoadMap(7), nullptr);
    EXPECT_TRUE(log.Contains("map id 7 is not one of the 2 maps"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Loaded("Forest"));
    EXPECT_EQ(handler->LoadMap(-1), nullptr) << "the first map, already loaded";

    // Id 1 is in range here, but its name has no scene behind it. That case does not fall back to
    // the first map: LoadMap refuses it before touching the loaded map, the list, prevMap or the
    // listeners.
    handler->mapsName = {"Forest", "Marsh"};
    int heard = 0;
    Subscription s = handler->OnLoadLevel.Subscribe([&] { ++heard; });
    EXPECT_FALSE(handler->CanLoad(1));
    EXPECT_EQ(handler->LoadMap(1), nullptr);
    EXPECT_TRUE(log.Contains("there is no map scene 'Marsh'"));
    // A load or unload queued by mistake would only show after some frames.
    engine.RunFrames(3);
    EXPECT_TRUE(Loaded("Forest")) << "the loaded map stays";
    EXPECT_EQ(handler->LoadedScenes, std::vector<std::string>{"Forest"});
    EXPECT_EQ(handler->prevMap, "Forest");
    EXPECT_EQ(heard, 0);
}

TEST_F(SceneFlow, ALoadingScreenWithAnUnknownTargetOrMapLoadsNothing) {
    Boot();
    LogCapture log;
    ToMission();
    // The target is changed before the object is activated, so the screen meets the bad name when
    // it begins.
    homeLoading->target = "Lobby";
    homeLoading->gameObject().SetActive(true);
    engine.RunFrames(10);
    EXPECT_TRUE(log.Contains("Loading: there is no scene 'Lobby'"));
    EXPECT_TRUE(Loaded("GamePlay"));
    EXPECT_TRUE(Loaded("Forest"));
    // A refused load must give up the cover as well, or the screen would go on taking the player's
    // touches.
    EXPECT_FALSE(Loading::Covering());

    // With a single map in the list, an id in range and one that falls back both lead to Marsh,
    // whichever level is selected.
    handler->mapsName = {"Marsh"};
    engine.scenes().LoadScene("MainMenu", LoadSceneMode::Additive);
    menuLoading->gameObject().SetActive(true);
    menuLoading->SetEnabled(true);
    engine.RunFrames(10);
    EXPECT_TRUE(log.Contains("there is no map scene 'Marsh'"));
    EXPECT_TRUE(Loaded("MainMenu"));
    EXPECT_TRUE(Loaded("GamePlay"));
    // The mission scene does exist, but it is not queued once its map is refused: the screen loads
    // both or neither.
    EXPECT_EQ(menuLoading->sceneToLoad.size(), 0u);
}

TEST_F(SceneFlow, ALaterHandlerRemovesItselfAndTheFirstOutlivesEveryLoad) {
    SceneHandler* second = SceneHandler::Create({"Plain"});
    // The frame lets the second handler remove itself. Its pointer must not be used after this.
    engine.RunFrames(1);
    EXPECT_EQ(SceneHandler::Instance(), handler);
    EXPECT_EQ(GameObject::FindObjectsOfType<SceneHandler>().size(), 1u);
    (void)second;
    Boot();
    controller->SetSelectedLevel(1);
    ToMission();
    EXPECT_EQ(SceneHandler::Instance(), handler);
    // The second handler was created with Plain alone, so an unchanged list shows that it left
    // nothing behind in the first.
    EXPECT_EQ(handler->mapsName, (std::vector<std::string>{"Forest", "Plain"}));
}

TEST_F(SceneFlow, TheBarFollowsTheRealProgressAndReachesTheEndOnlyWhenEveryLoadIsDone) {
    Boot();
    ToMission();
    Loading* l = homeLoading;
    l->gameObject().SetActive(true);
    float last = 0.f;
    bool moved = false;
    std::vector<std::string> texts;
    // The count ends the loop after 200 frames of 0.2 s, or 40 s, if the loads never finish; the
    // assertion after the loop then fails.
    for (int i = 0; i < 200 && !l->LoadsDone(); ++i) {
        engine.Frame(0.2); // long frames, so the eased bar moves visibly
        if (!l->HasStarted() || l->sceneToLoad.empty()) continue;
        const float fill = l->Progress->fillAmount();
        EXPECT_GE(fill, last) << "the bar moved back";
        // The loads may have finished during this very frame, and then the bar is allowed to be
        // full, so the two upper limits hold only while they are still running.
        if (!l->LoadsDone()) {
            EXPECT_LE(fill, l->TargetFraction() + 1e-6f) << "the bar ran ahead of the loads";
            EXPECT_LT(fill, 1.f);
        }
        moved = moved || (fill > 0.f && fill < 1.f);
        last = fill;
        texts.push_back(l->Percentage->text());
    }
    ASSERT_TRUE(l->LoadsDone());
    // Without this, a bar that jumps straight from 0 to 1 would pass every check above.
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(l->Progress->fillAmount(), 1.f);
    EXPECT_EQ(l->Percentage->text(), "100.00");
    // Two decimals put the point three characters from the end: at index 2 of the five in "07.50",
    // at index 3 of the six in "100.00".
    for (const std::string& t : texts) EXPECT_EQ(t.find('.'), t.size() - 3) << t;
    EXPECT_FALSE(Loading::Covering()) << "the menu takes the fingers once the loads are done";
}

TEST_F(SceneFlow, WithNoLoadsTheDisplayWaitsTwoSecondsAndLeavesTheBarAlone) {
    Boot();
    Loading* l = Screen(*engine.scenes().GetActiveScene(), "MainMenu", "Forest", false, true);
    // Values that neither an empty nor a full bar would show, so any write to them is noticed.
    l->Progress->SetFillAmount(0.3f);
    l->Percentage->SetText("30.00");
    l->ShowProgress();
    engine.Run(1.9);
    EXPECT_FALSE(l->IsFinished());
    engine.Run(0.2);
    EXPECT_TRUE(l->IsFinished());
    EXPECT_FLOAT_EQ(l->Progress->fillAmount(), 0.3f);
    EXPECT_EQ(l->Percentage->text(), "30.00");
}

TEST_F(SceneFlow, BarStepAndPercentText) {
    // The share of the way is 0.5 * dt / distance, so the distance cancels out and the bar moves
    // 0.5 a second: both this case and the next advance by 0.25. In the third, 0.5 * 1 / 0.05
    // gives 10, which is cut to 1.
    EXPECT_FLOAT_EQ(Loading::Ease(0.f, 1.f, 0.5f), 0.25f);   // 0.5 * 0.5 / 1 of the way
    EXPECT_FLOAT_EQ(Loading::Ease(0.5f, 1.f, 0.5f), 0.75f);  // 0.5 * 0.5 / 0.5 of the way
    EXPECT_FLOAT_EQ(Loading::Ease(0.9f, 0.95f, 1.f), 0.95f); // clamped to the whole way, never past it
    EXPECT_FLOAT_EQ(Loading::Ease(0.6f, 0.4f, 0.1f), 0.6f);  // never back
    // The distance is zero here, so the bar has to stay put without dividing by it.
    EXPECT_FLOAT_EQ(Loading::Ease(1.f, 1.f, 0.1f), 1.f);
    EXPECT_EQ(Loading::FormatPercent(0.075f), "07.50");
    EXPECT_EQ(Loading::FormatPercent(0.f), "00.00");
    EXPECT_EQ(Loading::FormatPercent(0.5f), "50.00");
    EXPECT_EQ(Loading::FormatPercent(1.f), "100.00");
}

TEST_F(SceneFlow, TheStartUpScreenSendsSplashAndTheOthersNameTheirTarget) {
    // The platform and the stored consent come before Boot so that the start-up screen's own event
    // is recorded too.
    StandInPlatform& p = MakePlatform();
    controller->SetPPAccepted("Yes");
    Boot();
    ToMission();
    Home();
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : p.designEventsStandIn().Events()) names.push_back(e.name);
    // The whole list is compared, so an extra event or a changed order fails as well. The start-up
    // screen also leads to the menu, yet it sends its own name instead of Screen_Loading_MainMenu.
    EXPECT_EQ(names, (std::vector<std::string>{"TutorialSplash", "Screen_Loading_GamePlay", "Screen_Loading_MainMenu"}));
}

} // namespace
} // namespace qm::test
