#pragma once
// What the menu scene's builders share: the scene, the hub, the menu's theme and the places
// screens go, and one way to read a menu layout, bind its buttons to the hub and report a
// part that is missing. MainMenuScene calls one builder per feature; each lives in its own
// file (the shop's screens in MenuShopScreens.cpp, ...).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Object.h>
#include <engine/ui/UILayout.h>
#include <engine/ui/UIView.h>
#include <game/menus/UIScreenHandler.h>

namespace qm {

class RectTransform;
class Scene;
class Sprite;

/// A menu being built.
struct MenuBuild {
    Scene& scene;
    UIScreenHandler& hub;
    const UILayout& theme;       ///< the menu's theme (over the game's)
    RectTransform& screens;      ///< where the screens go, under the chrome
    RectTransform& overlays;     ///< where screens that cover the chrome go
    RectTransform& boxes;        ///< where the message boxes go
    std::vector<std::string> faults; ///< every part that could not be built or found

    /// Reads content/ui/menu/<file>.xml with the menu's theme; nothing (and a fault) when it
    /// cannot be read.
    std::optional<UILayout> Read(std::string_view file);
    /// Reads a menu layout and builds it under parent.
    std::optional<UIView> Build(std::string_view file, RectTransform& parent);
    /// Keeps the view's lookup faults.
    void Check(const UIView& view);
    /// The hub as a handle for listeners.
    Ref<UIScreenHandler> Hub() { return Ref<UIScreenHandler>(&hub); }
    /// Adds a screen to the hub.
    void AddScreen(UIScreenHandler::ScreenType type, GameObject* root, bool topBar, bool rankBar, bool tabBar);
};

/// A handle to a part a view found (empty when it found none).
template <typename T> Ref<T> RefOf(T* p) { return p ? Ref<T>(p) : Ref<T>(); }
/// The sound a screen plays as it opens like a pop-up (none without a sound player).
SoundController::Clip PopupSound();

/// Calls act on the hub each time the button at path is clicked, while the hub lives.
void OnHubClick(UIView& view, std::string_view path, const Ref<UIScreenHandler>& hub,
                std::function<void(UIScreenHandler&)> act);
/// The sprite an image of the layout carries (the looks a builder reads from hidden images).
std::shared_ptr<Sprite> LookOf(UIView& view, std::string_view path);

// One builder per feature of the menu, called by MainMenuScene in this order.
/// The home screen, the modes and the level cards.
void BuildMenuHomeScreens(MenuBuild& build);
/// The pack store, the weapon inventory and the weapon panel.
void BuildMenuShopScreens(MenuBuild& build);
/// The level screen's species viewer (after the level cards).
void BuildMenuViewer(MenuBuild& build);
/// Settings, the quit confirmation, the loading screen and the message boxes.
void BuildMenuSystemScreens(MenuBuild& build);
/// The daily reward, the daily bonus calendar, the prize wheel, the achievements and the
/// statistics, with the home screen's buttons into them.
void BuildMenuDailyScreens(MenuBuild& build);
/// The guided visits over every screen (built last: its steps name their elements).
void BuildMenuTutorial(MenuBuild& build);

} // namespace qm
