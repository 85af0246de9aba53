// The shop's screens of the menu: the pack store, the weapon inventory and the weapon panel.
// Each is its own layout (content/ui/menu/store.xml, weaponstore.xml, weapon.xml) with a
// title and a Content place; the shop fills them here.

#include <engine/core/GameObject.h>

#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// A screen of its own layout with the pop-up sound; the view, to bind more to it.
std::optional<UIView> BuildPlain(MenuBuild& b, const char* file, const char* root, ScreenType type) {
    auto view = b.Build(file, b.screens);
    if (!view) return std::nullopt;
    if (GameObject* o = view->Object(root)) {
        b.AddScreen(type, o, true, false, true);
        b.hub.Screens.back().activeSound = PopupSound();
    }
    b.Check(*view);
    return view;
}

void BuildStore(MenuBuild& b) { BuildPlain(b, "store", "Store", ScreenType::Store); }

void BuildWeaponStore(MenuBuild& b) {
    auto view = BuildPlain(b, "weaponstore", "WeaponStore", ScreenType::WeaponStore);
    if (!view) return;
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
