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
#include <engine/prefs/PrefStore.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <game/data/Controller.h>
#include <game/menus/DialogBox.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

using Run = std::function<void(int frames)>;
using Shot = std::function<void(const char* name, int frames)>;

// Opens a window of the size with the menu over its map, waits for the menu's input and runs
// script, whose shots land in dir as <prefix>_<name>_<size>.png.
void Pictures(Engine& engine, int width, int height, const std::string& dir, const std::string& prefix,
              const std::function<void(UIScreenHandler& hub, const Run& run, const Shot& shot)>& script) {
    WindowDesc d;
    d.width = width;
    d.height = height;
    d.vsync = false;
    auto window = Window::Open(d);
    if (!window) return;
    auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
    engine.AddSystem(renderer.get());
    ASSERT_TRUE(GameScenes::OpenMenu(engine.scenes()));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const Run run = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    };
    const Shot shot = [&](const char* name, int frames) {
        run(frames);
        EXPECT_TRUE(renderer->SaveScreenshot(dir + "/" + prefix + "_" + name + "_" + size + ".png"));
    };
    for (int i = 0; i < 600 && !UIScreenHandler::TakesInput(); ++i) run(1);
    ASSERT_TRUE(UIScreenHandler::TakesInput());
    script(*UIScreenHandler::Instance(), run, shot);
    engine.scenes().Shutdown(); // the GL objects go before the window's context
    engine.RemoveSystem(renderer.get());
}

void Shots(Engine& engine, int width, int height, const std::string& dir) {
    Pictures(engine, width, height, dir, "menu", [&](UIScreenHandler& h, const Run& run, const Shot& shot) {
        UIScreenHandler* hub = &h;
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

// The level screen's animal beside the cards: the selected level's, a locked card's after a
// tap, in the middle of its attack, and the dinosaur mode's.
void ShowcaseShots(Engine& engine, int width, int height, const std::string& dir) {
    Pictures(engine, width, height, dir, "showcase", [&](UIScreenHandler& h, const Run& run, const Shot& shot) {
        UIScreenHandler* hub = &h;
        hub->OnModeClick(0);
        shot("level", 60);
        shot("attack", 80); // 2 s after showing, the animal attacks
        if (Transform* card = hub->ViewContainer->transform().GetChild(5)) {
            if (auto* b = card->gameObject().GetComponent<Button>()) b->Click();
        }
        shot("locked", 40);
        hub->SetScreen(ScreenType::Mode);
        run(30);
        hub->OnModeClick(1);
        shot("dinosaur", 60);
    });
}

// The game with its content and a profile whose levels 1 to 3 are done and 4 is the next hunt:
// every card look and the offer on level 5. Skipped without QM_MENU_SHOTS.
class MenuPictures : public GameWorld {
protected:
    void SetUp() override {
        folder = std::getenv("QM_MENU_SHOTS");
        if (!folder) GTEST_SKIP() << "QM_MENU_SHOTS not set";
        engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        MakePlatform();
        ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
        MakeController();
        PlayerPrefs::SetInt("QuillmoorMode_0", 3);
        controller->SetSelectedLevel(3);
    }
    const char* folder = nullptr;
};

TEST_F(MenuPictures, LevelShowcaseAtThreeSizes) {
    controller->SetUnlockDinoMode(1);
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) ShowcaseShots(engine, w, h, folder);
}

TEST_F(MenuPictures, MenuScreensAtThreeSizes) {
    controller->SetGold(300); // damage pays with gold, zoom at level 3 asks for a video
    controller->SetZoomlvl(3);
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) Shots(engine, w, h, folder);
}

} // namespace
} // namespace qm::test
