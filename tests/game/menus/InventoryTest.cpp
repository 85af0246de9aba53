// The weapon inventory: what it shows, buying, the staged upgrade, zoom and turn, the energy
// offer and the Next button.

#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <game/menus/InventoryDrag.h>
#include <game/menus/InventoryModel.h>
#include <game/menus/InventoryUI.h>
#include <game/menus/InventoryUpgradeUI.h>
#include <game/player/WeaponComponent.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

// Puts a complete weapon store on the menu fixture: the screen with its labels, buttons and list,
// and the stage with the rifles. Tests set the selected rifle, cash and energy on the controller,
// open the screen, then press buttons through the InventoryUI methods and step time with Wait.
class InventoryTest : public MenuFixture {
protected:
    Ref<Button> AddButton(const std::string& name, Transform& parent) {
        GameObject* o = AddObject(name, parent);
        o->AddComponent<Image>();
        return Ref<Button>(o->AddComponent<Button>());
    }
    // The delay is the time from the start of an upgrade to this row's flash. BuildInventory
    // staggers the rows from 0.1 to 0.5 s, so a test can stop between two flashes.
    InventoryUpgradeUI* AddRow(const std::string& name, Transform& parent, float delay) {
        GameObject* o = AddObject(name, parent);
        auto* row = o->AddComponent<InventoryUpgradeUI>();
        row->Value = AddText("Value", o->transform());
        row->UpgradeValue = AddText("Gain", o->transform());
        row->upgradeEffect = AddObject("Flash", o->transform());
        row->upgradeEffect->SetActive(false);
        row->effectDelay = delay;
        return row;
    }

    // The hub with the inventory on its WeaponStore screen, and the 3D stage beside it.
    void BuildInventory() {
        Build(4);
        GameObject* root = ScreenRoot(ScreenType::WeaponStore);
        Transform& t = root->transform();
        root->AddComponent<Animator>(InventoryUI::Animation());
        ui = root->AddComponent<InventoryUI>();
        // Children are found by position, so the order they are added in matters: 0 is the marker,
        // 1 the icon, 2 the name and 3 the lock. Entry 0 stands for rifle 2, entry 1 for rifle 3,
        // and so on.
        for (int i = 0; i < 6; ++i) {
            GameObject* e = AddObject("Entry" + std::to_string(i), t);
            AddObject("Marker", e->transform());
            AddObject("Icon", e->transform())->AddComponent<Image>();
            AddText("Name", e->transform());
            AddObject("Lock", e->transform());
            ui->WeaponList.emplace_back(e);
        }
        ui->Name = AddText("WeaponName", t);
        ui->Type = AddText("Type", t);
        ui->UpgradeStatus = AddText("Tier", t);
        ui->UpgradeLevel = AddText("Level", t);
        // The price sits inside a tag of its own because an owned rifle hides the label's parent,
        // not just the text.
        ui->Price = AddText("Price", AddObject("PriceTag", t)->transform());
        ui->UpgradePrice = AddText("UpgradePrice", t);
        ui->LevelEffect = AddObject("LevelUp", t);
        ui->LevelEffect->SetActive(false);
        ui->Next = AddButton("Next", t);
        ui->Buy = AddButton("Buy", t);
        ui->Upgrade = AddButton("Upgrade", t);
        ui->Swipe = AddButton("Swipe", t);
        ui->Power = AddRow("Power", t, 0.1f);
        ui->Zoom = AddRow("Zoom", t, 0.2f);
        ui->Stability = AddRow("Stability", t, 0.3f);
        ui->Clip = AddRow("Clip", t, 0.4f);
        ui->Infrared = AddRow("Infrared", t, 0.5f);
        AddObject("Drag", t)->AddComponent<InventoryDrag>();

        GameObject* stage = GameObject::Create("Stage");
        model = stage->AddComponent<InventoryModel>();
        model->stage = stage;
        model->pivot = GameObject::Create("Pivot", &stage->transform());
        model->Zoom.Positon = {0.f, 1.f, -1.f};
        model->Upgrade.Positon = {0.f, 1.2f, -0.5f};
        model->Idle.Positon = {0.f, 1.f, 0.f};
        // Six rifles for the six list entries. Position and id differ by two: weapons[0] is rifle
        // 2 and weapons[1] is rifle 3.
        for (int id = 2; id <= 7; ++id) {
            GameObject* m = GameObject::Create("Rifle" + std::to_string(id), &model->pivot->transform());
            auto* look = m->AddComponent<WeaponComponent>();
            // Upgrades move and show parts found through WeaponComponent, so each rifle needs
            // these parents even though they hold no meshes.
            look->scopeParent = GameObject::Create("Scope", &m->transform());
            look->clipoParent = GameObject::Create("Clip", &m->transform());
            // All rifles start off, so the one seen active later was switched on by the inventory.
            m->SetActive(false);
            model->weapons.push_back({m->name(), id, m});
        }
        for (Ref<GameObject>* fx : {&model->scopeEffect, &model->clipEffect, &model->damageEffect}) {
            *fx = GameObject::Create("Effect", &stage->transform());
            (*fx)->SetActive(false);
        }
        ui->ivModel = model;
    }

    void OpenInventory() {
        // Builds only when the test hasn't already done so, which lets a test call BuildInventory
        // first and change something before the screen opens.
        if (!ui) BuildInventory();
        Open(4);
        hub->SetScreen(ScreenType::WeaponStore);
        engine.RunFrames(2);
    }

    // Returns a reference into the controller's own data, so SetUpgradeLevel through it changes
    // what the inventory shows.
    Weapon& W(int id) { return controller->data.Weapons[static_cast<std::size_t>(id)]; }
    bool Shown(const Ref<Button>& b) { return b->gameObject().activeSelf(); }
    bool Zoomed() { return ScreenRoot(ScreenType::WeaponStore)->GetComponent<Animator>()->GetBool("Zoom"); }
    // Steps of 10 ms, so 0.15 s is 15 frames. Adding a half rounds to the nearest frame; a product
    // just under 15 would otherwise be cut to 14.
    void Wait(float seconds) { engine.RunFrames(static_cast<int>(seconds * 100.f + 0.5f), 0.01); }
    // Swaps the message box for a recorder that keeps each message and its callback. Where it is
    // installed matters: only messages shown afterwards are counted.
    RecordingDialogs* UseRecordingDialogs() {
        auto* d = MakeStandIn<RecordingDialogs>("Dialogs");
        controller->dialogs = d;
        return d;
    }

    InventoryUI* ui = nullptr;
    InventoryModel* model = nullptr;
};

TEST_F(InventoryTest, AFreeRifleCountsAsOwnedAndShowingItSelectsIt) {
    // The selected rifle decides which one the screen opens on, so it is set before OpenInventory.
    controller->SetSelectedWeapon(3);
    OpenInventory();
    EXPECT_EQ(ui->currentWeapon, 3);
    EXPECT_TRUE(Shown(ui->Buy));
    EXPECT_FALSE(Shown(ui->Next));
    EXPECT_EQ(ui->Price->text(), "3,000");
    EXPECT_EQ(controller->SelectedWeapon(), 3); // not owned: showing it selects nothing

    ui->Show(2); // priced 0
    EXPECT_TRUE(W(2).IsPurchased());
    EXPECT_EQ(controller->SelectedWeapon(), 2);
    EXPECT_FALSE(Shown(ui->Buy));
    EXPECT_TRUE(Shown(ui->Next));
    EXPECT_TRUE(Shown(ui->Upgrade));
    EXPECT_FALSE(ui->Price->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(ui->Type->text(), "Primary");
    EXPECT_EQ(ui->Name->text(), W(2).Name);
    // The label counts from one: upgrade level 0 reads "1".
    EXPECT_EQ(ui->UpgradeLevel->text(), "1");
    EXPECT_EQ(ui->Power->Value->text(), "44");
    // The gain is 15 % of 44, which is 6.6.
    EXPECT_EQ(ui->Power->UpgradeValue->text(), "+6.6");
    EXPECT_TRUE(ui->Power->UpgradeValue->gameObject().activeSelf());
    // The list marks the one on display and locks the ones not owned.
    EXPECT_TRUE(ui->WeaponList[0]->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(ui->WeaponList[1]->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(ui->WeaponList[0]->transform().GetChild(3)->gameObject().activeSelf());
    EXPECT_TRUE(ui->WeaponList[1]->transform().GetChild(3)->gameObject().activeSelf());
    // The stage shows that rifle only.
    EXPECT_TRUE(model->weapons[0].model->activeSelf());
    EXPECT_FALSE(model->weapons[1].model->activeSelf());
}

TEST_F(InventoryTest, BuyingWithExactlyThePriceLeavesNothingAndShortCashChangesNothing) {
    RecordingDialogs* dialogs = nullptr;
    controller->SetSelectedWeapon(3);
    OpenInventory();
    dialogs = UseRecordingDialogs();

    // One short of the 3,000 price, to pin the comparison at its edge; the exact price follows
    // below.
    controller->SetCash(2999);
    ui->OnBuyButton();
    EXPECT_FALSE(W(3).IsPurchased());
    EXPECT_EQ(controller->Cash(), 2999);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "NOT ENOUGH CASH !");
    EXPECT_EQ(dialogs->shown[0].button, "Watch Video AD");

    controller->SetCash(3000);
    ui->OnBuyButton();
    EXPECT_TRUE(W(3).IsPurchased());
    EXPECT_EQ(controller->Cash(), 0);
    // The hub's cash label has to follow the purchase as well, not just the stored amount.
    EXPECT_EQ(hub->cashText->text(), "0");
    EXPECT_EQ(controller->SelectedWeapon(), 3);
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].title, "Congratulation !");
    EXPECT_EQ(dialogs->shown[1].button, "CLAIM");
    EXPECT_TRUE(Shown(ui->Upgrade));

    // An upgrade without the cash: the same box, nothing else.
    ui->OnUpgradeButton();
    // The purchase left 0 cash, so the upgrade is refused before the level, the cash or the stage
    // is touched.
    EXPECT_EQ(W(3).UpgradeLevel(), 0);
    EXPECT_EQ(controller->Cash(), 0);
    ASSERT_EQ(dialogs->shown.size(), 3u);
    EXPECT_EQ(dialogs->shown[2].title, "NOT ENOUGH CASH !");
    EXPECT_FALSE(model->IsUpgrade);
}

TEST_F(InventoryTest, TheStagedUpgradeRunsItsStepsOnTime) {
    controller->SetSelectedWeapon(2);
    OpenInventory();
    controller->SetCash(2000);
    InventoryDrag* drag = ui->drag.get();
    ASSERT_NE(drag, nullptr);
    GameObject* part = model->weapons[0].model->GetComponent<WeaponComponent>()->GetUpgrade(1);
    // Taken before the upgrade moves the part, as the height it must rise from below and come back
    // to.
    const glm::vec3 rest = part->transform().localPosition();

    ui->OnUpgradeButton(); // upgrade 1: the clip part rises in
    // This upgrade costs 1300: 2000 - 1300 = 700. Cash and level change at once, while the stage
    // still has its steps to run.
    EXPECT_EQ(controller->Cash(), 700);
    EXPECT_EQ(hub->cashText->text(), "700");
    EXPECT_EQ(W(2).UpgradeLevel(), 1);
    EXPECT_TRUE(model->IsUpgrade);
    EXPECT_TRUE(Zoomed());
    EXPECT_FALSE(drag->enabled());
    EXPECT_EQ(ui->UpgradeLevel->text(), "2");

    // 0.15 s falls between the power row's delay of 0.1 s and the zoom row's 0.2 s.
    Wait(0.15f); // the power row has flashed, the zoom row not yet
    EXPECT_TRUE(ui->Power->upgradeEffect->activeSelf());
    EXPECT_FALSE(ui->Zoom->upgradeEffect->activeSelf());
    // The gain is hidden while the upgrade plays and is back, with the new value, by the 2.0 s
    // check.
    EXPECT_FALSE(ui->Power->UpgradeValue->gameObject().activeSelf());
    Wait(0.1f); // 0.25 s: the part slides from below
    EXPECT_LT(part->transform().localPosition().y, rest.y);
    EXPECT_FALSE(model->clipEffect->activeSelf());
    Wait(0.25f); // 0.5 s: in place, its effect on
    EXPECT_NEAR(part->transform().localPosition().y, rest.y, 1e-4f);
    EXPECT_TRUE(model->clipEffect->activeSelf());
    EXPECT_FALSE(drag->enabled());
    // The checks at 1.4 s and 1.5 s close in on the end of the zoom: the first must still find the
    // drag off, the second must find it on.
    Wait(0.9f); // 1.4 s
    EXPECT_FALSE(drag->enabled());
    EXPECT_TRUE(model->IsUpgrade);
    Wait(0.1f); // 1.5 s: over, zoomed out, the drag works again
    EXPECT_FALSE(model->IsUpgrade);
    EXPECT_FALSE(model->clipEffect->activeSelf());
    EXPECT_TRUE(drag->enabled());
    EXPECT_FALSE(ui->LevelEffect->activeSelf());
    Wait(0.5f); // 2.0 s
    // The level effect starts only after the zoom is over: still off at 1.5 s, on at 2.0 s and off
    // again at 3.0 s.
    EXPECT_TRUE(ui->LevelEffect->activeSelf());
    EXPECT_FALSE(ui->Power->upgradeEffect->activeSelf());
    EXPECT_EQ(ui->Power->Value->text(), "50.6");
    // The value rose from 44 to 44 + 6.6 = 50.6, yet the gain is unchanged. It is taken from the
    // base power; 15 % of 50.6 would be 7.59.
    EXPECT_EQ(ui->Power->UpgradeValue->text(), "+6.6");
    EXPECT_TRUE(ui->Power->UpgradeValue->gameObject().activeSelf());
    Wait(1.f); // 3.0 s
    EXPECT_FALSE(ui->LevelEffect->activeSelf());
}

TEST_F(InventoryTest, TheLastLevelShowsNoGainsAndAnInertUpgrade) {
    controller->SetSelectedWeapon(2);
    // One below the last level, so a single upgrade reaches 4 and the button goes from usable to
    // inert within the test.
    W(2).SetUpgradeLevel(3);
    controller->SetCash(10000);
    OpenInventory();
    EXPECT_TRUE(ui->Upgrade->interactable());
    ui->OnUpgradeButton();
    // Lets the staged run finish, so the labels have settled and the second tap below is not just
    // arriving in the middle of an upgrade.
    Wait(3.f);
    EXPECT_EQ(W(2).UpgradeLevel(), 4);
    // The last step costs 5100: 10000 - 5100 = 4900.
    EXPECT_EQ(controller->Cash(), 4900);
    EXPECT_FALSE(ui->Upgrade->interactable());
    EXPECT_EQ(ui->UpgradePrice->text(), "MAX");
    for (InventoryUpgradeUI* row : {ui->Power.get(), ui->Zoom.get(), ui->Stability.get(), ui->Clip.get(), ui->Infrared.get()})
        EXPECT_EQ(row->UpgradeValue->text(), "") << row->gameObject().name();
    ui->OnUpgradeButton(); // a tap from code changes nothing either
    EXPECT_EQ(W(2).UpgradeLevel(), 4);
    EXPECT_EQ(controller->Cash(), 4900);
}

TEST_F(InventoryTest, AQuickReleasePutsTheZoomOutOffInTenthSteps) {
    controller->SetSelectedWeapon(2);
    OpenInventory();
    Wait(0.5f);
    // OnSwipe takes two kinds of argument: a bool begins or ends the drag, a float turns the rifle
    // by that amount.
    ui->OnSwipe(true); // the drag begins
    ui->OnSwipe(40.f);
    EXPECT_TRUE(model->_dragged);
    Wait(0.05f);
    ui->OnSwipe(false); // released 0.05 s later: put off
    EXPECT_TRUE(Zoomed());
    int retries = 0;
    // Starts at the 0.05 s already waited, so it measures from the beginning of the drag and not
    // from the release.
    float zoomedFor = 0.05f;
    // The limit of one second ends the loop if the zoom never goes out; the check after it then
    // fails instead of hanging.
    while (Zoomed() && zoomedFor < 1.f) {
        // Retries can't be seen directly, so they are counted by their click: a jump in what the
        // sound source has played within one 10 ms frame is one retry.
        const float before = Heard(*sound->soundSource);
        Wait(0.01f);
        zoomedFor += 0.01f;
        if (Heard(*sound->soundSource) > before + 0.05f) ++retries; // click 0 of a retry
    }
    EXPECT_FALSE(Zoomed());
    EXPECT_FALSE(model->_dragged);
    // Released at 0.05 s, it tries again at 0.15, 0.25 and 0.35 s. The third is the first beyond
    // 0.3 s, hence three clicks. The tolerance allows about two frames.
    EXPECT_NEAR(zoomedFor, 0.35f, 0.021f); // the first retry past the 0.3 s guard
    EXPECT_EQ(retries, 3);

    // The rifle turns back to rest once let go.
    Wait(3.f);
    // A quaternion and its negative are the same rotation, so the absolute dot product with the
    // identity is 1 when the rifle is at rest.
    EXPECT_NEAR(glm::abs(glm::dot(model->weapons[0].model->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-3f);
}

TEST_F(InventoryTest, NoEnergyOffersFiveOncePerOpeningAndItsOtherButtonOpensTheStore) {
    controller->SetEnergy(0);
    controller->SetSelectedWeapon(2);
    BuildInventory();
    // Installed before the screen opens, because the offer comes during the opening itself.
    RecordingDialogs* dialogs = UseRecordingDialogs();
    OpenInventory();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Low Energy!");
    // More frames with the energy still at 0 must not bring the offer up again.
    engine.RunFrames(30);
    EXPECT_EQ(dialogs->shown.size(), 1u);

    videos->pays = false;
    // Answers the recorded offer as its main button would. The video is requested under its
    // placement, but unpaid it leaves the energy at 0; the same answer with a paid video adds
    // five.
    dialogs->lastCall(true);
    EXPECT_EQ(videos->placements.back(), "LowEnergy");
    EXPECT_EQ(controller->Energy(), 0);
    videos->pays = true;
    dialogs->lastCall(true);
    EXPECT_EQ(controller->Energy(), 5);

    controller->SetEnergy(0);
    dialogs->lastCall(false);
    // The store opens through a screen change, which has to finish before currentScreen is read.
    Settle();
    EXPECT_EQ(hub->currentScreen, ScreenType::Store);
}

TEST_F(InventoryTest, NextSpendsOneEnergyOrOffersSomeWhenThereIsNone) {
    controller->SetSelectedWeapon(2);
    controller->SetEnergy(1);
    OpenInventory();
    RecordingDialogs* dialogs = UseRecordingDialogs();
    ui->OnNextButton();
    EXPECT_EQ(controller->Energy(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
    // With 1 energy spent and 0 left, a second press must not take it to -1; it brings up the
    // offer instead.
    ui->OnNextButton();
    EXPECT_EQ(controller->Energy(), 0);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Low Energy!");
}

} // namespace
} // namespace qm::test
