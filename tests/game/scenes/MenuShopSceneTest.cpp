// The shop's screens as the menu scene builds them: the inventory's rifles, stats and 3D
// stage (its own camera, its own layer, shown only with the screen) and the store's cards.

#include <engine/core/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/data/GameLayers.h>
#include <game/menus/InventoryModel.h>
#include <game/menus/InventoryUI.h>
#include <game/menus/InventoryUpgradeUI.h>
#include <game/menus/StoreUI.h>
#include <game/menus/UIScreenHandler.h>
#include <game/menus/WeaponsPanel.h>
#include <game/scenes/MainMenuScene.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

// Opens the shop's screens in a loaded main menu and checks what they show against the
// controller's data. The constructor sets up the controller and scripted videos, loads the scene
// and runs frames until the menu takes input, so each test starts with the menu open. Tests change
// screens through the hub or a button, run half a second of frames, then look up the screen's
// component and read it. The hub stays null if the scene did not load; the tests check that first,
// as ASSERT cannot be used in a constructor.
class MenuShopSceneTest : public GameWorld {
protected:
    MenuShopSceneTest() {
        MakePlatform();
        MakeController();
        controller->SetPPAccepted("Yes");
        MakeLevelSoundPlayer();
        videos = MakeStandIn<ScriptedVideos>("Videos");
        controller->rewardedVideos = videos;
        engine.scenes().Register(MainMenuScene::kName, [](Scene& s) { MainMenuScene::Build(s, {}); });
        auto op = engine.scenes().LoadSceneAsync(MainMenuScene::kName, LoadSceneMode::Additive);
        for (int i = 0; i < 40 && !UIScreenHandler::TakesInput(); ++i) engine.Frame(1.0 / 60);
        hub = UIScreenHandler::Instance();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    }
    ScriptedVideos* videos = nullptr;
    UIScreenHandler* hub = nullptr;
};

TEST_F(MenuShopSceneTest, TheInventoryShowsTheRifleOnItsOwnStage) {
    ASSERT_NE(hub, nullptr);
    hub->OnWeaponButton();
    Run(30);
    InventoryUI* ui = InventoryUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->WeaponList.size(), 6u);
    EXPECT_EQ(ui->currentWeapon, controller->SelectedWeapon());
    // Together with the line above, this expects the rifle at index 2 to be the selected one in a
    // fresh game.
    EXPECT_EQ(ui->Name->text(), controller->data.Weapons[2].Name);
    EXPECT_EQ(ui->Power->Value->text(), "44");
    EXPECT_TRUE(ui->Next->gameObject().activeInHierarchy());

    InventoryModel* model = ui->ivModel.get();
    ASSERT_NE(model, nullptr);
    GameObject* stage = model->stage.get();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->activeInHierarchy());
    EXPECT_TRUE(model->currentModel->activeInHierarchy());
    const auto cams = stage->GetComponentsInChildren<Camera>();
    ASSERT_EQ(cams.size(), 1u);
    // The stage camera draws the Stage layer and nothing else. The checks below cover the other
    // half: the meshes are on that layer, and the main camera's mask leaves it out.
    EXPECT_EQ(cams[0]->cullingMask, GameLayers::Bit(GameLayers::Stage));
    // Clearing only depth keeps the picture already drawn, so the rifle appears over the menu
    // instead of on a blank background.
    EXPECT_EQ(cams[0]->clearFlags, CameraClearFlags::Depth);
    // Passing true includes inactive objects, so the rifles not currently shown are checked as
    // well. One on another layer would be missed by the stage camera once it was chosen.
    const auto meshes = stage->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(meshes.empty());
    for (const MeshRenderer* m : meshes) EXPECT_EQ(m->gameObject().layer(), GameLayers::Stage);
    EXPECT_EQ(GameLayers::MainCameraMask & GameLayers::Bit(GameLayers::Stage), 0u);

    // The round grid button opens the weapon panel on the equipped rifle.
    ASSERT_NE(ui->transform().FindDeep("Arsenal"), nullptr);
    ui->transform().FindDeep("Arsenal")->gameObject().GetComponent<Button>()->Click();
    Run(30);
    EXPECT_EQ(hub->currentScreen, ScreenType::Weapon);
    WeaponsPanel* panel = GameObject::FindObjectOfType<WeaponsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->weapons.size(), 6u);
    EXPECT_EQ(panel->currentIndex, controller->SelectedWeapon());
    EXPECT_EQ(panel->Shown(), WeaponsPanel::Action::Equipped);
    EXPECT_EQ(panel->powerTxt->text(), "44");
    // The weapon panel is a screen of its own, so the inventory's stage must be hidden while it is
    // open.
    EXPECT_FALSE(stage->activeInHierarchy());

    // Coming back twice, once from the weapon panel and once from the play screen, shows that
    // hiding the stage does not stop it from being shown again.
    hub->OnWeaponButton();
    Run(30);
    EXPECT_TRUE(stage->activeInHierarchy());
    hub->OnPlayButton(); // leaving hides the rifle and its stage
    Run(30);
    EXPECT_FALSE(stage->activeInHierarchy());
    hub->OnWeaponButton();
    Run(30);
    EXPECT_TRUE(stage->activeInHierarchy());
}

TEST_F(MenuShopSceneTest, TheStoreHasACardPerPack) {
    ASSERT_NE(hub, nullptr);
    hub->OnStoreButton();
    Run(30);
    StoreUI* store = GameObject::FindObjectOfType<StoreUI>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->items.size(), 18u);
    // An ASSERT, because the lines below use these references directly and an unbound card would
    // otherwise be read through null.
    for (const Ref<StoreItem>& i : store->items) ASSERT_TRUE(i);
    // This card is paid for by watching videos, and its price text counts them: one click plays
    // the video "Cash_3" and moves it from 0/3 to 1/3.
    EXPECT_EQ(store->items[2]->price->text(), "0/3");
    EXPECT_EQ(store->items[11]->price->text(), "500");
    EXPECT_EQ(store->items[0]->reward->text(), "500");
    store->items[2]->GetComponent<Button>()->Click();
    EXPECT_EQ(videos->placements.back(), "Cash_3");
    EXPECT_EQ(store->items[2]->price->text(), "1/3");
}

} // namespace
} // namespace qm::test
