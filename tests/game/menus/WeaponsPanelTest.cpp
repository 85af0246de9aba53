// The weapon panel: what each rifle's action is, equipping, and unlocking for a video.

#include <engine/ui/Button.h>
#include <game/menus/GameUIStoreAnim.h>
#include <game/menus/UIDetail.h>
#include <game/menus/WeaponsPanel.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

using Action = WeaponsPanel::Action;

// Builds the panel by hand instead of loading a scene: six rifle entries, ids 2 to 7, each with
// its own markers, plus one object for each action. The tests set up the controller's progression,
// selected weapon and purchases first and then call OpenPanel, so that the panel opens on that
// state.
class WeaponsPanelTest : public MenuFixture {
protected:
    // The references are filled in before the screen is opened and the two frames run, so the
    // panel does not meet an unset entry or button when it first updates.
    void OpenPanel() {
        Build(4);
        Transform& t = ScreenRoot(ScreenType::Weapon)->transform();
        panel = t.gameObject().AddComponent<WeaponsPanel>();
        for (int id = 2; id <= 7; ++id) {
            GameObject* o = AddObject("Rifle" + std::to_string(id), t);
            o->AddComponent<Image>();
            o->AddComponent<Button>();
            auto* w = o->AddComponent<WeaponsPanelWeapon>();
            w->index = id;
            w->equipped = AddObject("Equipped", o->transform());
            w->Selected = AddObject("Selected", o->transform());
            w->Icon = AddObject("Icon", o->transform());
            w->Icon->AddComponent<Image>();
            // A placeholder that must not survive opening: rifle 2 is expected to read 44, so a
            // panel that merely copied this text would show "Power 2" and fail.
            w->powerTxt = "Power " + std::to_string(id);
            panel->weapons.emplace_back(w);
        }
        panel->powerTxt = AddText("Power", t);
        panel->selectedImage = Rect("Big", t)->gameObject().AddComponent<Image>();
        panel->weaponBuyButton = AddObject("Unlock", t);
        panel->weaponEquipButton = AddObject("Equip", t);
        panel->weaponEquippedButton = AddObject("EquippedState", t);
        panel->weaponLockedButton = AddObject("Locked", t);
        Open(4);
        hub->SetScreen(ScreenType::Weapon);
        engine.RunFrames(2);
    }
    // Ids start at 2 and positions at 0, so id 4 is entry 2. The id must lie in 2 to 7; there is
    // no bounds check, and a smaller one would turn into a huge index in the cast.
    WeaponsPanelWeapon& Entry(int id) { return *panel->weapons[static_cast<std::size_t>(id - 2)]; }

    WeaponsPanel* panel = nullptr;
};

TEST_F(WeaponsPanelTest, EachRifleShowsOneActionWithinTheProgression) {
    controller->SetProgression(1);
    controller->SetSelectedWeapon(2);
    // Purchases are indexed by rifle id, not by position in the panel, so this is the rifle that
    // Entry(4) returns.
    controller->data.Weapons[4].SetIsPurchased(true);
    OpenPanel();
    EXPECT_EQ(panel->currentIndex, 2);
    EXPECT_EQ(panel->Shown(), Action::Equipped);
    EXPECT_TRUE(Entry(2).equipped->activeSelf());
    EXPECT_EQ(panel->powerTxt->text(), "44"); // read afresh from the catalogue

    struct Case {
        int id, progression;
        Action action;
    };
    // An unowned rifle becomes unlockable once the progression reaches its id less one: rifle 3 is
    // locked at 1 and open at 2, rifle 5 is open at 4. Ownership outranks progression, so the
    // purchased rifle 4 can be equipped even at 1.
    const Case cases[] = {
        {3, 1, Action::Locked}, {3, 2, Action::Unlock}, {4, 1, Action::Equip}, {5, 1, Action::Locked},
        {5, 4, Action::Unlock}, {2, 1, Action::Equipped},
    };
    for (const Case& c : cases) {
        controller->SetProgression(c.progression);
        // A click only selects. The action button is not pressed in this loop, so rifle 2 stays
        // equipped through all the cases.
        panel->OnClickWeapon(c.id);
        EXPECT_EQ(panel->Shown(), c.action) << c.id << " at " << c.progression;
        EXPECT_TRUE(Entry(c.id).Selected->activeSelf());
        EXPECT_TRUE(Entry(2).equipped->activeSelf()); // the equipped marker stays on the equipped one
    }
}

TEST_F(WeaponsPanelTest, EquippingAndUnlockingByVideo) {
    controller->SetProgression(1);
    controller->SetSelectedWeapon(2);
    controller->data.Weapons[4].SetIsPurchased(true);
    OpenPanel();
    // Counts the videos asked for so far; it is a lambda so that the count is read at the moment
    // of the check.
    auto taps = [&] { return videos->placements.size(); };

    panel->OnButtonClick(); // equipped: nothing
    panel->OnClickWeapon(5);
    panel->OnButtonClick(); // locked: nothing
    EXPECT_EQ(taps(), 0u);
    EXPECT_EQ(controller->SelectedWeapon(), 2);

    panel->OnClickWeapon(4);
    panel->OnButtonClick();
    EXPECT_EQ(controller->SelectedWeapon(), 4);
    EXPECT_EQ(panel->Shown(), Action::Equipped);

    controller->SetProgression(2); // the next rifle beyond it opens for a video
    panel->OnClickWeapon(3);
    // A video that does not pay must leave the rifle unbought and the action at Unlock, so that
    // the same button can be tried again.
    videos->pays = false;
    panel->OnButtonClick();
    EXPECT_FALSE(controller->data.Weapons[3].IsPurchased());
    EXPECT_EQ(panel->Shown(), Action::Unlock);
    videos->pays = true;
    panel->OnButtonClick();
    EXPECT_EQ(videos->placements.back(), "OnWeaponUnlock");
    EXPECT_TRUE(controller->data.Weapons[3].IsPurchased());
    // Unlocking also equips: the marker moves from rifle 4 to rifle 3 without a second press.
    EXPECT_EQ(controller->SelectedWeapon(), 3);
    EXPECT_EQ(panel->Shown(), Action::Equipped);
    EXPECT_TRUE(Entry(3).equipped->activeSelf());
    EXPECT_FALSE(Entry(4).equipped->activeSelf());
}

TEST_F(WeaponsPanelTest, TheShowcaseFeaturesOneGunAndLinesUpTheOthers) {
    GameObject* root = GameObject::Create("Showcase");
    auto* anim = root->AddComponent<GameUIStoreAnim>();
    GameObject* top = GameObject::Create("Top", &root->transform());
    top->transform().SetLocalPosition({0.f, 5.f, 0.f});
    // Homes are 10 apart and lower slots 1 apart, so a final x tells which place a gun went to:
    // gun 2 has its home at 20 and slot 1 is at 1.
    for (int i = 0; i < 3; ++i) {
        GameObject* below = GameObject::Create("Below", &root->transform());
        below->transform().SetLocalPosition({static_cast<float>(i), -5.f, 0.f});
        anim->DownPos.emplace_back(below);
        GameObject* gun = GameObject::Create("Gun", &root->transform());
        gun->transform().SetLocalPosition({10.f * static_cast<float>(i), 0.f, 0.f});
        anim->guns.push_back({});
        anim->guns.back().animObj = gun;
    }
    anim->topPos = top;
    engine.RunFrames(1);
    anim->PlayAnimation(1);
    // The move advances by twice the fixed step each frame until it reaches 1; a step of 0.02 s
    // would give 1 / 0.04 = 25 frames. Adding 0.5 rounds to the nearest whole, and the checks on
    // either side of the last frame pin the length exactly.
    const int frames = static_cast<int>(1.f / (Time::fixedDeltaTime() * 2.f) + 0.5f);
    engine.RunFrames(frames - 1);
    EXPECT_TRUE(anim->guns[1].animPlay);
    engine.RunFrames(1);
    for (const auto& g : anim->guns) EXPECT_FALSE(g.animPlay);
    const auto at = [&](int i) -> Transform& { return anim->guns[static_cast<std::size_t>(i)].animObj->transform(); };
    EXPECT_EQ(at(1).localPosition(), glm::vec3(0.f, 5.f, 0.f));
    EXPECT_EQ(at(1).localScale(), glm::vec3(1.f));
    // The guns not featured fill the lower slots in order, skipping the featured one: gun 0 takes
    // slot 0, gun 2 takes slot 1 at half size, and slot 2 stays empty.
    EXPECT_EQ(at(0).localPosition(), glm::vec3(0.f, -5.f, 0.f));
    EXPECT_EQ(at(2).localPosition(), glm::vec3(1.f, -5.f, 0.f));
    EXPECT_EQ(at(2).localScale(), glm::vec3(0.5f));
    anim->GunsBackAnimation();
    engine.RunFrames(frames);
    EXPECT_EQ(at(2).localPosition(), glm::vec3(20.f, 0.f, 0.f));
    EXPECT_EQ(at(2).localScale(), glm::vec3(1.f));
}

// Only the value text is assigned. Counts below ten are padded, so 7 reads 07 while 10 stays as it
// is, and a maximum of zero must still give a readable text.
TEST_F(WeaponsPanelTest, TheValueBarShowsTwoDigitCountsAndOnlyTheGivenParts) {
    GameObject* o = GameObject::Create("Detail");
    auto* d = o->AddComponent<UIDetail>();
    d->value = o->AddComponent<Text>();
    d->Show(7, 10);
    EXPECT_EQ(d->value->text(), "07 / 10");
    d->Show(0, 0, "Clip"); // no title widget and no bar: nothing breaks
    EXPECT_EQ(d->value->text(), "00 / 00");
}

} // namespace
} // namespace qm::test
