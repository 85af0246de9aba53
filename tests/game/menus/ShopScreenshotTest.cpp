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
#include <game/menus/DialogBox.h>
#include <game/menus/InventoryUI.h>
#include <game/menus/WeaponsPanel.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"
#include "game/menus/MenuShots.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

void Shots(Engine& engine, int width, int height, const std::string& dir) {
    MenuShots shots(engine, width, height, dir, "shop_");
    if (!shots.opened()) return;
    ASSERT_TRUE(shots.ready());
    auto run = [&](int frames) { shots.Run(frames); };
    auto shot = [&](const char* name, int frames) { shots.Shot(name, frames); };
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
