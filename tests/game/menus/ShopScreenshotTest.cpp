// Pictures of the shop's screens over the menu's map in a real window, for looking at: the
// inventory at rest, turned by a drag, mid upgrade, a rifle to buy, the store, a message
// over the store, the weapon panel, at 1280x720, 960x720 and 2400x1080. Runs only when QM_SHOP_SHOTS names a
// folder and a display is there (scripts/with-display).

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <game/menus/DialogBox.h>
#include <game/menus/InventoryUI.h>
#include <game/menus/WeaponsPanel.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

void Shots(Engine& engine, int width, int height, const std::string& dir) {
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
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    };
    auto shot = [&](const char* name, int frames) {
        run(frames);
        EXPECT_TRUE(renderer->SaveScreenshot(dir + "/shop_" + name + "_" + size + ".png"));
    };
    for (int i = 0; i < 600 && !UIScreenHandler::TakesInput(); ++i) run(1);
    ASSERT_TRUE(UIScreenHandler::TakesInput());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    Controller* c = Controller::Instance();
    hub->OnWeaponButton();
    shot("inventory", 60);
    InventoryUI* ui = InventoryUI::Instance();
    ASSERT_NE(ui, nullptr);
    ui->OnSwipe(true);
    for (int i = 0; i < 20; ++i) {
        ui->OnSwipe(9.f);
        run(1);
    }
    shot("inventory_turned", 10);
    ui->OnSwipe(false);
    run(60);
    c->SetCash(50000);
    hub->UpdateEeconomy(1);
    ui->OnUpgradeButton();
    shot("inventory_upgrade", 32); // the part's effect shows from 0.45 s
    run(200);
    ui->Show(5);
    shot("inventory_buy", 40);
    hub->OnStoreButton();
    shot("store", 60);
    c->ShowDialog("Congratulation !", "You just need to watch 2 more Ads to get Cash Pack", "CLAIM", {}, false);
    shot("store_dialog", 40);
    hub->GetDialogBox->OnButtonCall(true);
    hub->SetScreen(ScreenType::Weapon);
    shot("panel", 60);
    if (WeaponsPanel* panel = GameObject::FindObjectOfType<WeaponsPanel>()) panel->OnClickWeapon(3);
    shot("panel_unlock", 20);
    engine.scenes().Shutdown(); // the GL objects go before the window's context
    engine.RemoveSystem(renderer.get());
}

TEST_F(GameWorld, ShopScreensAtThreeSizes) {
    const char* folder = std::getenv("QM_SHOP_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_SHOP_SHOTS not set";
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    MakePlatform();
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    MakeController();
    controller->SetSelectedWeapon(2);
    for (auto [w, h] : {std::pair{1280, 720}, {960, 720}, {2400, 1080}}) Shots(engine, w, h, folder);
}

} // namespace
} // namespace qm::test
