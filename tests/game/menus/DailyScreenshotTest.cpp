// Pictures of the daily screens over the menu's map in a real window, for looking at: the
// home corners, the daily reward pop-up, the calendar with today claimable, the wheel
// mid-spin and its prize card, the achievements and the statistics, at 1280x720, 960x720 and
// 2400x1080. Runs only when QM_MENU_SHOTS names a folder and a display is there.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Calendar.h>
#include <engine/core/Random.h>
#include <game/data/Controller.h>
#include <game/menus/UIScreenHandler.h>
#include <game/rewards/MagicWheelManager.h>
#include <game/scenes/GameScenes.h>

#include "MenuShots.h"
#include "game/GameWorld.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

void Shots(Engine& engine, int width, int height, const std::string& dir) {
    MenuShots shots(engine, width, height, dir, "daily_", [] {
        if (!Controller::Instance()) Controller::Create(); // the last run's went with its scenes
        Controller& c = *Controller::Instance();
        // A day after the last claim, on the third step; the calendar and the wheel open for today.
        Calendar::Set(std::chrono::system_clock::from_time_t(1'735'732'800)); // 2025-01-01 12:00 UTC
        c.SetLastRewardTime("2024-12-31T09:00:00Z");
        c.SetLastReward(1);
        c.SetRewardIndex(1);
        c.SetDailyGate(2024, 1);
        c.SetDailyGate(2025, 1);
    });
    if (!shots.opened()) return;
    ASSERT_TRUE(shots.ready());
    Controller& c = *Controller::Instance();
    auto run = [&](int frames) { shots.Run(frames); };
    auto shot = [&](const char* name, int frames) { shots.Shot(name, frames); };
    UIScreenHandler* hub = UIScreenHandler::Instance();
    shot("reward", 60);
    hub->rewardClaim->OnEnd();
    shot("main", 30);
    hub->SetScreen(ScreenType::DailyBonus);
    shot("calendar", 90);
    hub->SetScreen(ScreenType::SpinWheel);
    run(30);
    Random::InitState(3);
    for (const auto& s : hub->Screens)
        if (s.Type == ScreenType::SpinWheel) s._Object->GetComponent<MagicWheelManager>()->OnFreeSpin();
    shot("wheel_spinning", 100);
    shot("wheel_prize", 200);
    c.UpdateAchievement(RecordType::Kill, 25);
    c.UpdateAchievement(RecordType::HeadShot, 4);
    c.UpdateAchievement(RecordType::LongestShot, 91);
    c.UpdateStatistic(RecordType::Kill, 25);
    c.UpdateStatistic(RecordType::HeadShot, 4);
    c.UpdateStatistic(RecordType::LongestShot, 91.3f);
    c.CollectAchievement("FirstHunt");
    hub->SetScreen(ScreenType::Achievements);
    shot("achievements", 60);
    hub->SetScreen(ScreenType::Statistics);
    shot("statistics", 60);
}

TEST_F(GameWorld, DailyScreensAtThreeSizes) {
    const char* folder = std::getenv("QM_MENU_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_MENU_SHOTS not set";
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    MakePlatform();
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    MakeController();
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) Shots(engine, w, h, folder);
}

} // namespace
} // namespace qm::test
