// The shop's screens of the menu: the pack store, the weapon inventory and the weapon panel.
// Each is its own layout (content/ui/menu/store.xml, weaponstore.xml, weapon.xml) with a
// title and a Content place; the shop fills them here.

#include <engine/core/GameObject.h>
#include <game/sfx/SoundController.h>

#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

SoundController::Clip Popup() {
    const SoundController* s = SoundController::Instance();
    return s && !s->popupSounds.empty() ? s->popupSounds.front() : nullptr;
}

GameObject* BuildPlain(MenuBuild& b, const char* file, const char* root, ScreenType type) {
    auto view = b.Build(file, b.screens);
    if (!view) return nullptr;
    GameObject* o = view->Object(root);
    b.AddScreen(type, o, true, false, true);
    if (o) b.hub.Screens.back().activeSound = Popup();
    b.Check(*view);
    return o;
}

void BuildStore(MenuBuild& b) { BuildPlain(b, "store", "Store", ScreenType::Store); }

void BuildWeaponStore(MenuBuild& b) {
    auto view = b.Build("weaponstore", b.screens);
    if (!view) return;
    GameObject* o = view->Object("WeaponStore");
    b.AddScreen(ScreenType::WeaponStore, o, true, false, true);
    if (o) b.hub.Screens.back().activeSound = Popup();
    OnHubClick(*view, "WeaponStore/Next", b.Hub(), [](UIScreenHandler& u) { u.OnLoadingButton(); });
    b.Check(*view);
}

void BuildWeapon(MenuBuild& b) { BuildPlain(b, "weapon", "Weapon", ScreenType::Weapon); }

} // namespace

void BuildMenuShopScreens(MenuBuild& build) {
    BuildStore(build);
    BuildWeaponStore(build);
    BuildWeapon(build);
}

} // namespace qm
