// Pictures of the result screen in a real window, for looking at: the weapon progression
// filling and filled, the win with its luck bar and the hunted animal, the rank-up, coins in
// flight, the rate-us pop-up and the loss. Runs only when QM_RESULT_SHOTS names a folder and
// a display is there (scripts/with-display); QM_RESULT_SIZE picks the window ("2400x1080").

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/GameObject.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/rewards/MissionEnd.h>
#include <game/rewards/RateUsPopUp.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {
namespace {

TEST_F(GameWorld, ResultScreenPictures) {
    const char* folder = std::getenv("QM_RESULT_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_RESULT_SHOTS not set";
    WindowDesc d;
    d.vsync = false;
    if (const char* size = std::getenv("QM_RESULT_SIZE")) std::sscanf(size, "%dx%d", &d.width, &d.height);
    auto window = Window::Open(d);
    if (!window) GTEST_SKIP() << "no display";
    auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    engine.AddSystem(renderer.get());
    MakePlatform();
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    const std::string dir = std::string(folder) + "/";
    const std::string tag = std::string("_").append(std::to_string(d.width)).append("x").append(std::to_string(d.height)).append(".png");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    };
    auto shot = [&](const char* name) { EXPECT_TRUE(renderer->SaveScreenshot(dir + name + tag)) << name; };
    auto until = [&](auto done, int most = 3000) {
        for (int i = 0; i < most && !done(); ++i) frames(1);
        return done();
    };
    // A mission played until its result screen opens.
    auto endMission = [&](int level, bool win, int kills) -> MissionEnd* {
        Ref<GameController> previous(GameController::Instance());
        if (!GameScenes::StartMission(engine.scenes(), 0, level)) return nullptr;
        if (!until([&] { return !previous && GameController::Instance() && GameController::Instance()->startCamera; })) return nullptr;
        frames(20);
        GameController* gc = GameController::Instance();
        if (auto* intro = dynamic_cast<StartCamera*>(gc->startCamera.get())) intro->OnPlay();
        until([&] { return gc->IsGameStart(); });
        frames(30);
        gc->enemiesKilled = kills;
        gc->OnGameEnd(0, win);
        frames(2);
        return gc->gameUI->GetComponentInChildren<MissionEnd>(true);
    };

    // Level 8 of the normal mode, the fifth win since the last rifle: the bar fills.
    PlayerPrefs::SetInt("QuillmoorLevel", 7);
    PlayerPrefs::SetInt("QuillmoorMode_0", 7);
    PlayerPrefs::SetInt("PreviousProgressionUnlockedLevel", 3);
    MissionEnd* end = endMission(7, true, 3);
    ASSERT_NE(end, nullptr);
    auto* videos = MakeStandIn<ScriptedVideos>("Videos");
    Controller::Instance()->rewardedVideos = videos;
    frames(30);
    shot("progression_filling");
    ASSERT_TRUE(until([&] { return end->progressionClaimBtn->activeSelf(); }));
    frames(20);
    shot("progression_filled");
    end->OnContinueProgression(false);
    ASSERT_TRUE(until([&] { return end->NoThanks->gameObject().activeSelf(); }));
    frames(10);
    shot("win");
    end->rank->SetText("2");
    end->rankObject->SetActive(true);
    frames(2);
    shot("rankup");
    end->OnRankClaim();
    end->RewardMutiplyed();
    frames(62);
    shot("coins");
    ASSERT_TRUE(until([&] { return end->rateUsPopUpPanel->activeSelf(); }));
    frames(2);
    shot("rateus");
    if (auto* rate = end->rateUsPopUpPanel->GetComponent<RateUsPopUp>()) rate->OnClickStar(3);
    frames(2);
    shot("rateus_stars");

    end = endMission(2, false, 2);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(until([&] { return end->IsRewardDone(); }));
    frames(150); // the animal's attack
    shot("loss");
    engine.scenes().Shutdown(); // the GL objects go before the window's context
    engine.RemoveSystem(renderer.get());
}

} // namespace
} // namespace qm::test
