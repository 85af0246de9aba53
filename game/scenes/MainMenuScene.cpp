/*
 * Assembles the menu scene from a theme, the chrome layout and a set of screen builders. The
 * builders share one MenuBuild, which carries the hub, the parent panels and a list of faults, so
 * several missing parts can be reported in one message. A missing theme, chrome or parent panel
 * ends the build at once, because the later steps depend on them. The canvas is woken in the last
 * step, when the hub's references, the camera and the controller's dialogs are set.
 */
#include "MainMenuScene.h"

#include <memory>
#include <string>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/GameLayers.h>
#include <game/data/Resources.h>
#include <game/data/WrapIndex.h>
#include <game/menus/DialogBox.h>
#include <game/mission/Loading.h>
#include <game/menus/MenuCamera.h>
#include <game/menus/PowerUpEffect.h>
#include <game/menus/TriggerPulse.h>
#include <game/menus/UIScreenHandler.h>

#include "MenuScreens.h"
#include "SceneAds.h"
#include "ScreenLayouts.h"

namespace qm {

namespace {

// The top bar, the corner, the tab bar, the burst and the blocker.
void BindChrome(UIView& view, UIScreenHandler& hub) {
    const Ref<UIScreenHandler> h(&hub);
    // A part that is not found does not stop the binding: the view keeps the error, and Build
    // passes it on through Check.
    hub.topBar = RefOf(view.Object("TopBar"));
    hub.Rank = RefOf(view.Object("RankBar"));
    hub.backBtn = RefOf(view.Object("Back"));
    hub.tabBar = RefOf(view.Object("TabBar"));
    hub.blocker = RefOf(view.Object("Blocker"));
    hub.InterstetialAd = RefOf(view.Object("InterstitialAd"));
    if (GameObject* ad = hub.InterstetialAd.get()) AttachMenuAds(*ad);
    hub.cashText = RefOf(view.Get<Text>("Cash/Value"));
    hub.goldText = RefOf(view.Get<Text>("Gold/Value"));
    hub.rankText = RefOf(view.Get<Text>("RankBar/RankNo"));
    hub.xpsText = RefOf(view.Get<Text>("RankBar/Xps"));
    hub.xpsProgress = RefOf(view.Get<Image>("RankBar/XpBar"));
    hub.energyProgress = RefOf(view.Get<Image>("Energy/Bar"));
    // The energy pill pulses when a mission spends one (its animator's "Use").
    if (GameObject* pill = view.Object("TopBar/Energy")) {
        pill->AddComponent<Animator>(TriggerPulse::Animation("Use"));
        pill->AddComponent<TriggerPulse>();
    }
    if (GameObject* fx = view.Object("Effects/PowerUp")) hub.UiPowerUpEffect = fx->AddComponent<PowerUpEffect>();

    OnHubClick(view, "Back", h, [](UIScreenHandler& u) { u.OnBackButton(); });
    OnHubClick(view, "TopBar/Settings", h, [](UIScreenHandler& u) { u.OnSettingsButton(); });
    OnHubClick(view, "Cash/Add", h, [](UIScreenHandler& u) { u.OnFreeCash(); });
    OnHubClick(view, "Gold/Add", h, [](UIScreenHandler& u) { u.OnFreeGold(); });
    OnHubClick(view, "TopBar/Energy", h, [](UIScreenHandler& u) { u.OnStoreButton(); });
    OnHubClick(view, "WeaponsTab", h, [](UIScreenHandler& u) { u.OnWeaponButton(); });
    OnHubClick(view, "HomeTab", h, [](UIScreenHandler& u) { u.OnPlayButton(); });
    OnHubClick(view, "StoreTab", h, [](UIScreenHandler& u) { u.OnStoreButton(); });
    // Entry i of the three lists belongs to the same tab: 0 weapons, 1 home, 2 store. An entry is
    // pushed even when the image is missing, which keeps the lists in step. The tabs share one
    // pair of looks.
    for (const char* tab : {"WeaponsTab", "HomeTab", "StoreTab"}) {
        hub.btnImages.push_back(RefOf(view.Get<Image>(tab)));
        hub.selectedSprites.push_back(LookOf(view, "TabLooks/On"));
        hub.notSelectedSprites.push_back(LookOf(view, "TabLooks/Off"));
    }
}

// A menu layout read with the menu's theme; nothing, with error, when it cannot be used.
std::optional<UILayout> ReadMenuLayout(std::string_view file, const UILayout& theme, std::string& error) {
    // The file is named without folder or extension, as in "chrome". ScreenLayouts::Load is not
    // used here because the theme has to be handed to the parser.
    const std::string resource = ScreenLayouts::ResourceOf("menu/" + std::string(file));
    auto text = Resources::LoadText(resource);
    if (!text) {
        error = resource + ".xml: cannot be read (" + Resources::PathOf(resource) + ")";
        return std::nullopt;
    }
    return UILayout::Parse(*text, resource + ".xml", &theme, error);
}

// A camera on a rise over the selected level's stand, looking where the player will.
Camera* BuildCamera(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes) {
    GameObject* o = scene.Create("MenuCamera");
    auto* cam = o->AddComponent<Camera>();
    cam->SetFieldOfView(55.f);
    cam->cullingMask = GameLayers::MainCameraMask;
    cam->nearClipPlane = 0.2f;
    cam->farClipPlane = 1500.f;
    auto* view = o->AddComponent<MenuCamera>();
    // The view from above the origin stands when there is no controller or no level to look from.
    view->position = {0.f, 4.f, 0.f};
    const Controller* c = Controller::Instance();
    if (!c || modes.empty()) return cam;
    // The selection may lie outside the level data, so both indices are wrapped. The empty lists
    // are turned away first, as there is no index to wrap into.
    const auto& levels = modes[WrapIndex(c->SelectedMode, modes.size())];
    if (levels.empty()) return cam;
    const LevelRecord& L = levels[WrapIndex(c->SelectedLevel(), levels.size())];
    // Four metres above the stand: a stand at (10, 2, 30) puts the camera at (10, 6, 30). The
    // heading is the player's, but the level's pitch is not taken over.
    view->position = L.playerPosition + glm::vec3(0.f, 4.f, 0.f);
    view->yaw = L.playerYaw;
    return cam;
}

} // namespace

// Enters a built screen in the hub's list, with the bars that go with it. A null root adds
// nothing, so a builder can pass on a failed lookup without testing it.
void MenuBuild::AddScreen(UIScreenHandler::ScreenType type, GameObject* root, bool topBar, bool rankBar, bool tabBar) {
    if (!root) return;
    UIScreenHandler::Screen s;
    s.Name = root->name();
    s.Type = type;
    s.HasTopbar = topBar;
    s.HasRankInfobar = rankBar;
    s.HasTabbar = tabBar;
    s._Object = Ref<GameObject>(root);
    hub.Screens.push_back(std::move(s));
}

// A layout that cannot be read becomes a fault and the caller gets nothing; the scene fails later,
// once the other builders have had their turn.
std::optional<UILayout> MenuBuild::Read(std::string_view file) {
    std::string error;
    auto layout = ReadMenuLayout(file, theme, error);
    if (!layout) faults.push_back(error);
    return layout;
}

// The view comes back unchecked: parts the caller then fails to find count as faults only after
// the view has gone through Check.
std::optional<UIView> MenuBuild::Build(std::string_view file, RectTransform& parent) {
    auto layout = Read(file);
    if (!layout) return std::nullopt;
    return layout->BuildInto(parent);
}

// Copies the errors the view holds at this moment, so it belongs after the last lookup in that
// view.
void MenuBuild::Check(const UIView& view) {
    for (const std::string& e : view.errors()) faults.push_back(e);
}

void OnHubClick(UIView& view, std::string_view path, const Ref<UIScreenHandler>& hub,
                std::function<void(UIScreenHandler&)> act) {
    Button* b = view.Get<Button>(path);
    if (!b) return;
    // The listener keeps a Ref and not a plain pointer: a click that arrives when the hub is gone
    // finds null and does nothing. A button that was not found gets no listener.
    b->onClick.AddListener([hub, act = std::move(act)] {
        if (UIScreenHandler* h = hub.get()) act(*h);
    });
}

// Gives null when there is no sound controller or it has no popup sounds, so a user of the clip
// has to accept null.
SoundController::Clip PopupSound() {
    const SoundController* s = SoundController::Instance();
    return s && !s->popupSounds.empty() ? s->popupSounds.front() : nullptr;
}

// The layout's image serves as a holder for the sprite, which is shared and can be given to other
// images.
std::shared_ptr<Sprite> LookOf(UIView& view, std::string_view path) {
    Image* img = view.Get<Image>(path);
    return img ? img->sprite() : nullptr;
}

// The scene is looked up first, so without a loaded menu the answer is false before the hub is
// asked. Any running load blocks input, also one that has nothing to do with the menu.
bool MainMenuScene::TakesInput() {
    const Scene* menu = SceneManager::Get().GetSceneByName(kName);
    return menu && menu->isLoaded() && !SceneManager::Get().Busy() && !Loading::Covering() && UIScreenHandler::TakesInput();
}

void MainMenuScene::Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes) {
    std::string error;
    // The theme comes first because the chrome and the screens are parsed against it.
    auto theme = ScreenLayouts::Load("menu/theme", error);
    if (!theme) {
        scene.FailBuild("the menu has no theme: " + error);
        return;
    }
    auto layout = ReadMenuLayout("chrome", *theme, error);
    if (!layout) {
        scene.FailBuild("the menu has no chrome: " + error);
        return;
    }
    UIView view = layout->BuildCanvas(scene); // inactive until every reference is in place
    GameObject* canvas = view.rootObject();
    auto* hub = canvas->AddComponent<UIScreenHandler>();
    hub->myCanvas = canvas->GetComponent<Canvas>();
    RectTransform* screens = view.Find("Screens");
    RectTransform* overlays = view.Find("Overlays");
    RectTransform* boxes = view.Find("Boxes");
    BindChrome(view, *hub);
    // Tested after BindChrome, so the message also lists the chrome's missing parts. It has to
    // precede the next step, which dereferences the three panels.
    if (!screens || !overlays || !boxes) {
        scene.FailBuild("the menu is not whole:\n" + view.error());
        return;
    }

    // The empty braces at the end start the fault list, which the builders fill.
    MenuBuild build{scene, *hub, *theme, *screens, *overlays, *boxes, {}};
    build.Check(view);
    // A builder that meets a fault does not keep the following ones from running; the list is
    // looked at once, after the last of them.
    BuildMenuHomeScreens(build);
    BuildMenuViewer(build);
    BuildMenuShopScreens(build);
    BuildMenuSystemScreens(build);
    BuildMenuDailyScreens(build);
    BuildMenuTutorial(build);
    if (!build.faults.empty()) {
        std::string all;
        // The line break goes in front of each fault but the first, so the text neither starts nor
        // ends with an empty line.
        for (const std::string& f : build.faults) all += (all.empty() ? "" : "\n") + f;
        scene.FailBuild("the menu is not whole:\n" + all);
        return;
    }
    hub->worldCamera = BuildCamera(scene, modes);
    // Set before the canvas wakes, so code that runs on waking already finds the menu's dialogs at
    // the controller.
    if (Controller* c = Controller::Instance()) c->dialogs = hub->GetDialogBox;
    canvas->SetActive(true);
}

} // namespace qm
