// Settings, the quit confirmation, the loading screen and the menu's two message boxes.

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/menus/DialogBox.h>
#include <game/menus/SelectionLabels.h>
#include <game/menus/TextOutline.h>
#include <game/mission/Loading.h>
#include <game/mission/MapRequest.h>
#include <game/sfx/SoundController.h>

#include "GamePlayScene.h"
#include "LoadingScreen.h"
#include "MainMenuScene.h"
#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// A settings value: the label, with its rim following it.
Text* SettingValue(UIView& view, const std::string& row) {
    Text* value = view.Get<Text>(row + "/Value");
    GameObject* rim = view.Object(row + "/Rim");
    // The outline needs both parts. A row without a rim still returns its label, so the hub can
    // show the value either way.
    if (value && rim) {
        auto* outline = rim->AddComponent<TextOutline>();
        outline->source = Ref<Text>(value);
        // The rim's texts are gathered once, here, so a text added under the rim later would not
        // be in this list.
        for (Text* t : rim->GetComponentsInChildren<Text>(true)) outline->rim.emplace_back(t);
    }
    return value;
}

// Registers the screen first, then gives the hub the labels it writes to and routes the clicks to
// it. A layout that cannot be built ends the function; a single missing label only leaves an empty
// handle, and the remaining rows are still bound.
void BuildSettings(MenuBuild& b) {
    auto view = b.Build("settings", b.screens);
    if (!view) return;
    GameObject* root = view->Object("Settings");
    b.AddScreen(ScreenType::Settings, root, true, false, false);
    // Must directly follow AddScreen: back() is meant to be the entry just added, and another
    // screen added in between would get the sound instead.
    if (root) b.hub.Screens.back().activeSound = PopupSound();
    const Ref<UIScreenHandler> h = b.Hub();
    b.hub.soundText = RefOf(SettingValue(*view, "Sound"));
    b.hub.musicText = RefOf(SettingValue(*view, "Music"));
    b.hub.qualityText = RefOf(SettingValue(*view, "Quality"));
    b.hub.paletteText = RefOf(SettingValue(*view, "Palette"));
    b.hub.handText = RefOf(SettingValue(*view, "Hand"));
    // The setting buttons play their click here before calling the hub, while the links at the end
    // call the hub alone.
    OnHubClick(*view, "Sound/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnSoundButton(true);
    });
    OnHubClick(*view, "Music/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnMusicButton(true);
    });
    OnHubClick(*view, "Quality/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnQualityButton(true);
    });
    // This row's value sits one level deeper: the lookups become LookSpeed/Chip/Value and
    // LookSpeed/Chip/Rim, while the two buttons are directly under LookSpeed.
    b.hub.lookSpeedText = RefOf(SettingValue(*view, "LookSpeed/Chip"));
    b.hub.invertText = RefOf(SettingValue(*view, "Invert"));
    b.hub.lookSlower = RefOf(view->Get<Button>("LookSpeed/Less"));
    b.hub.lookFaster = RefOf(view->Get<Button>("LookSpeed/More"));
    // One hub method serves both buttons, and the sign carries the direction: -1 for Less, 1 for
    // More.
    OnHubClick(*view, "LookSpeed/Less", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnLookSpeedButton(-1);
    });
    OnHubClick(*view, "LookSpeed/More", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnLookSpeedButton(1);
    });
    OnHubClick(*view, "Invert/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnInvertLookButton(true);
    });
    OnHubClick(*view, "Palette/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnPaletteButton(true);
    });
    OnHubClick(*view, "Hand/Toggle", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.OnHandButton(true);
    });
    OnHubClick(*view, "Links/RateUs", h, [](UIScreenHandler& u) { u.OnRateUsClick(); });
    OnHubClick(*view, "Links/MoreGames", h, [](UIScreenHandler& u) { u.OnMoreGamesButton(); });
    OnHubClick(*view, "Links/Privacy", h, [](UIScreenHandler& u) { u.OnPrivacyPolicyButton(); });
    OnHubClick(*view, "Links/Quit", h, [](UIScreenHandler& u) { u.OnExitButton(); });
    // Stays last, so that faults from all the lookups above are there to be kept.
    b.Check(*view);
}

// The question shows without any of the three bars. Yes goes to the hub's exit handler, and No is
// treated as an ordinary step back.
void BuildExit(MenuBuild& b) {
    auto view = b.Build("exit", b.screens);
    if (!view) return;
    GameObject* root = view->Object("Exit");
    b.AddScreen(ScreenType::Exit, root, false, false, false);
    if (root) b.hub.Screens.back().activeSound = PopupSound();
    const Ref<UIScreenHandler> h = b.Hub();
    OnHubClick(*view, "Exit/Panel/Yes", h, [](UIScreenHandler& u) { u.OnExitButtonYes(); });
    OnHubClick(*view, "Exit/Panel/No", h, [](UIScreenHandler& u) { u.OnBackButton(); });
    b.Check(*view);
}

// Built under the overlays, not the screens, so that it covers the chrome as well.
void BuildLoading(MenuBuild& b) {
    auto view = b.Build("loading", b.overlays);
    if (!view) return;
    GameObject* root = view->Object("Loading");
    b.AddScreen(ScreenType::Loading, root, false, false, false);
    if (RectTransform* panel = view->Find("Loading")) {
        // The mission's load, off until the scene handler reports the map (the hub enables it);
        // opening the screen asks for the map.
        LoadingScreen::Setup setup;
        setup.target = GamePlayScene::kName;
        setup.current = MainMenuScene::kName;
        setup.startDelay = 0.35f;
        setup.enabled = false;
        std::string error;
        // On failure the message joins the build's faults and no MapRequest is added, as it would
        // have no Loading to point to. The screen stays registered and its labels are still bound.
        Loading* loading = LoadingScreen::AddTo(*panel, setup, &error);
        if (!loading) b.faults.push_back(error);
        else panel->gameObject().AddComponent<MapRequest>()->loading = Ref<Loading>(loading);
    }
    if (root) {
        auto* labels = root->AddComponent<SelectionLabels>();
        labels->heading = RefOf(view->Get<Text>("Loading/Heading"));
        labels->ground = RefOf(view->Get<Text>("Loading/Where"));
        labels->picture = RefOf(view->Get<Image>("Loading/Animal"));
    }
    b.Check(*view);
}

// Makes one box from the shared template; name tells the instances apart. Returns null, with the
// faults kept, when the template yields no root object, so callers must test the result.
DialogBox* BuildBox(MenuBuild& b, const UILayout& layout, const char* name) {
    UIView view = layout.Instantiate("MessageBox", b.boxes, name);
    GameObject* o = view.rootObject();
    if (!o) {
        b.Check(view);
        return nullptr;
    }
    o->AddComponent<Animator>(DialogBox::Animation());
    auto* box = o->AddComponent<DialogBox>();
    box->Title = RefOf(view.Get<Text>("Title"));
    box->Msg = RefOf(view.Get<Text>("Message"));
    box->ButtonTitle = RefOf(view.Get<Text>("Button/Label"));
    box->Icon = RefOf(view.Get<Image>("Picture"));
    box->panel = RefOf(view.Object("Panel"));
    box->coinsIcon = LookOf(view, "Looks/Coins");
    box->LevelsIcon = LookOf(view, "Looks/Levels");
    const Ref<DialogBox> self(box);
    // Makes a listener for either button: true for the main one, false for Close. The listener
    // outlives this function, so it copies the handle and the flag, and a click after the box is
    // gone does nothing.
    auto press = [self](bool v) {
        return [self, v] {
            if (DialogBox* d = self.get()) d->OnButtonCall(v);
        };
    };
    if (Button* main = view.Get<Button>("Button")) main->onClick.AddListener(press(true));
    if (Button* close = view.Get<Button>("Close")) close->onClick.AddListener(press(false));
    b.Check(view);
    return box;
}

// Reads the layout once and instantiates it twice. If one box fails, its hub handle is empty and
// the other still works.
void BuildBoxes(MenuBuild& b) {
    auto layout = b.Read("dialog");
    if (!layout) return;
    DialogBox* box = BuildBox(b, *layout, "Dialog");
    DialogBox* lowCash = BuildBox(b, *layout, "NotEnoughCash");
    b.hub.GetDialogBox = RefOf(box);
    b.hub.NotEnoughCash = RefOf(lowCash);
    if (!lowCash) return;
    // The low-cash box's button plays the video its message promises, then closes the box.
    const Ref<UIScreenHandler> h = b.Hub();
    // BuildBox returns only the box, so the button is reached from its label: ButtonTitle was
    // found at Button/Label, which puts the Button above it. This listener is added to the
    // press(true) one and does not replace it.
    if (auto* main = lowCash->ButtonTitle ? lowCash->ButtonTitle->GetComponentInParent<Button>() : nullptr)
        main->onClick.AddListener([h] {
            if (UIScreenHandler* u = h.get()) u->OnNotEnoughCashVideo();
        });
}

} // namespace

// Each builder returns on its own when its layout fails, so one bad layout does not stop the next.
// The first three add hub screens in this order; the boxes are reached through their own hub
// handles instead.
void BuildMenuSystemScreens(MenuBuild& build) {
    BuildSettings(build);
    BuildExit(build);
    BuildLoading(build);
    BuildBoxes(build);
}

} // namespace qm
