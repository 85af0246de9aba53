// Pictures of the main menu over its map in a real window, for looking at: home, modes,
// level cards (done, selected, locked, the video offer), settings (as they start and with
// every value changed), the quit confirmation, a message box, the loading screen, at 1280x720,
// 960x720 and 2400x1080. Runs only when QM_MENU_SHOTS names a folder and a display is there
// (scripts/with-display).

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Transform.h>
#include <engine/prefs/PrefStore.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <game/data/Controller.h>
#include <game/menus/DialogBox.h>
#include <game/menus/MainMenuTutorial.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/GameScenes.h>

#include "MenuShots.h"
#include "game/GameWorld.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

using Shot = std::function<void(const char* name, int frames)>;
using StepFrames = std::function<void(int frames)>;

// Opens the menu in a window of that size, waits for the home screen and runs script with
// a way to step frames and to save "menu_<name>_<size>.png" in dir.
void InWindow(Engine& engine, int width, int height, const std::string& dir, const std::function<void(const Shot&, const StepFrames&)>& script) {
    MenuShots shots(engine, width, height, dir, "menu_");
    if (!shots.opened()) return;
    EXPECT_TRUE(shots.ready());
    if (!shots.ready()) return;
    script([&](const char* name, int frames) { shots.Shot(name, frames); }, [&](int frames) { shots.Run(frames); });
}

void Shots(Engine& engine, int width, int height, const std::string& dir) {
    InWindow(engine, width, height, dir, [](const Shot& shot, const StepFrames& run) {
        UIScreenHandler* hub = UIScreenHandler::Instance();
        shot("main", 150);
        hub->SetScreen(ScreenType::Mode);
        shot("mode", 60);
        hub->OnModeClick(0);
        shot("level", 90);
        hub->OnSettingsButton();
        shot("settings", 60);
        hub->OnQualityButton(true);
        hub->OnQualityButton(true);
        hub->OnMusicButton(true);
        for (int i = 0; i < 3; ++i) hub->OnLookSpeedButton(-1); // the slowest: the longest label, its step faded
        hub->OnInvertLookButton(true);
        shot("settings_low", 10);
        hub->OnQualityButton(true);
        hub->OnMusicButton(true);
        for (int i = 0; i < 3; ++i) hub->OnLookSpeedButton(1);
        hub->OnInvertLookButton(true);
        hub->OnExitButton();
        shot("exit", 60);
        hub->OnBackButton();
        Controller::Instance()->ShowDialog("Congratulation !", "You Got <color=\"green\">1000</color> Cash", "CLAIM", {}, true);
        shot("dialog", 60);
        hub->GetDialogBox->OnButtonCall(true);
        hub->OnWeaponButton();
        shot("weaponstore", 60);
        hub->OnLoadingButton();
        // The hand-over: the loading screen once it has faded in, before the mission arrives.
        for (int i = 0; i < 120; ++i) {
            const GameObject* screen = hub->currentObject.get();
            const CanvasGroup* g = screen ? screen->GetComponent<CanvasGroup>() : nullptr;
            if (hub->currentScreen == ScreenType::Loading && g && g->alpha() >= 1.f) break;
            run(1);
        }
        shot("loading", 1);
    });
}

// The game's scenes, a profile and silent sound, when QM_MENU_SHOTS names a folder.
class MenuPictures : public GameWorld {
protected:
    /// The pictures' folder, or nullptr (nothing made) when the variable is not set.
    const char* Prepare() {
        const char* folder = std::getenv("QM_MENU_SHOTS");
        if (!folder) return nullptr;
        engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        MakePlatform();
        EXPECT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
        MakeController();
        return folder;
    }
};

TEST_F(MenuPictures, MenuScreensAtThreeSizes) {
    const char* folder = Prepare();
    if (!folder) GTEST_SKIP() << "QM_MENU_SHOTS not set";
    // Levels 1 to 3 done, 4 the next hunt: every card look and the offer on level 5.
    PlayerPrefs::SetInt("QuillmoorMode_0", 3);
    controller->SetSelectedLevel(3);
    controller->SetGold(300); // damage pays with gold, zoom at level 3 asks for a video
    controller->SetZoomlvl(3);
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) Shots(engine, w, h, folder);
}

// The first visit's guide on a fresh profile: each lit step, tapped on to the next.
TEST_F(MenuPictures, MenuTutorialStepsAtThreeSizes) {
    const char* folder = Prepare();
    if (!folder) GTEST_SKIP() << "QM_MENU_SHOTS not set";
    // A fresh profile stays at level 0 through the steps (the first card is level 0).
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) {
        InWindow(engine, w, h, folder, [](const Shot& shot, const StepFrames& run) {
            auto* guide = GameObject::FindObjectOfType<MainMenuTutorial>();
            ASSERT_NE(guide, nullptr);
            for (const char* step : {"tutorial_play", "tutorial_mode", "tutorial_level", "tutorial_next"}) {
                shot(step, 45);
                if (!guide->tapTarget()) break;
                guide->tapTarget()->Click();
                run(30);
            }
        });
    }
}

// The level screen's animal beside the cards: the selected level's, in the middle of its
// attack, a locked card's after a tap, and the dinosaur mode's.
TEST_F(MenuPictures, LevelShowcaseAtThreeSizes) {
    const char* folder = Prepare();
    if (!folder) GTEST_SKIP() << "QM_MENU_SHOTS not set";
    PlayerPrefs::SetInt("QuillmoorMode_0", 3);
    controller->SetSelectedLevel(3);
    controller->SetUnlockDinoMode(1);
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) {
        InWindow(engine, w, h, folder, [](const Shot& shot, const StepFrames& run) {
            UIScreenHandler* hub = UIScreenHandler::Instance();
            hub->OnModeClick(0);
            shot("showcase_level", 60);
            shot("showcase_attack", 80); // 2 s after showing, the animal attacks
            if (Transform* card = hub->ViewContainer->transform().GetChild(5)) {
                if (auto* b = card->gameObject().GetComponent<Button>()) b->Click();
            }
            shot("showcase_locked", 40);
            hub->SetScreen(ScreenType::Mode);
            run(30);
            hub->OnModeClick(1);
            shot("showcase_dinosaur", 60);
        });
    }
}

} // namespace
} // namespace qm::test
