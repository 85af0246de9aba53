#include "GamePlayHud.h"

#include <string>

#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/GameplayUIButton.h>
#include <game/mission/Timer.h>
#include <game/sfx/SafeAreaPanel.h>
#include <game/sfx/SoundController.h>
#include <game/player/CameraEffect.h>
#include <game/player/FogControl.h>
#include <game/player/SliderDrag.h>
#include <game/player/UITouch.h>
#include <game/player/UnderWaterFog.h>
#include <game/player/weaponselector.h>

#include "GamePlayScene.h"
#include "LoadingScreen.h"
#include "MainMenuScene.h"
#include "ScreenLayouts.h"

namespace qm {

namespace {

// The HUD's panels, by their names in the layout.
struct Panel {
    const char* name;
    ScreenName screen;
};
constexpr Panel kPanels[] = {
    {"HUD", ScreenName::HUD},       {"Start", ScreenName::Start},   {"Action", ScreenName::Action},
    {"Paused", ScreenName::Paused}, {"End", ScreenName::End},       {"Loading", ScreenName::Loading},
};

// The thumb controls and the virtual buttons they press; the aim's first child lights while
// it is on.
struct Control {
    const char* name;
    const char* button;
    GameplayUIButton::Mode mode;
    bool highlight;
};
constexpr Control kControls[] = {
    {"Fire", "Fire1", GameplayUIButton::Mode::Hold, false},     {"Aim", "Aim", GameplayUIButton::Mode::Toggle, true},
    {"Reload", "Reload", GameplayUIButton::Mode::Hold, false},  {"Left", "Left", GameplayUIButton::Mode::Hold, false},
    {"Right", "Right", GameplayUIButton::Mode::Hold, false},    {"Thermal", "Thermal", GameplayUIButton::Mode::Hold, false},
};

template <typename T> Ref<T> RefOf(T* p) { return p ? Ref<T>(p) : Ref<T>(); }

// What a left-handed HUD swaps between the sides: the thumb controls, and the mission card,
// which would sit under the zoom dial once the dial is on the left.
constexpr const char* kMirrored[] = {"Fire", "Aim", "Reload", "Ammo", "ZoomSlider", "Left", "Right", "Thermal", "MissionCard"};

// Mirrors a rect's place in its parent from left to right: its anchors, its pivot and its
// offset. What is inside it keeps its own layout.
void MirrorPlace(RectTransform& r) {
    const glm::vec2 min = r.anchorMin(), max = r.anchorMax();
    r.SetAnchors({1.f - max.x, min.y}, {1.f - min.x, max.y});
    r.SetPivot({1.f - r.pivot().x, r.pivot().y});
    r.SetAnchoredPosition({-r.anchoredPosition().x, r.anchoredPosition().y});
}

// Two rects trade places in their parent (the sidesteps: mirrored, the left step would land
// right of the right step, its arrow pointing the wrong way).
void SwapPlaces(RectTransform& a, RectTransform& b) {
    const glm::vec2 minA = a.anchorMin(), maxA = a.anchorMax(), pivotA = a.pivot(), posA = a.anchoredPosition();
    a.SetAnchors(b.anchorMin(), b.anchorMax());
    a.SetPivot(b.pivot());
    a.SetAnchoredPosition(b.anchoredPosition());
    b.SetAnchors(minA, maxA);
    b.SetPivot(pivotA);
    b.SetAnchoredPosition(posA);
}

// A button of the layout calls a HUD method while the HUD lives.
void OnClick(UIView& view, const char* path, const Ref<GameplayUI>& hud, void (GameplayUI::*method)()) {
    if (Button* b = view.Get<Button>(path)) {
        b->onClick.AddListener([hud, method] {
            if (GameplayUI* u = hud.get()) (u->*method)();
        });
    }
}

// The zoom dial's drag and turn, its + and - marks, and its sound.
SliderDrag* BindDial(UIView& view) {
    GameObject* area = view.Object("ZoomSlider");
    GameObject* wheel = view.Object("ZoomSlider/Dial");
    Text* zoom = view.Get<Text>("ZoomSlider/Zoom");
    if (!area) return nullptr;
    auto* slider = area->AddComponent<SliderDrag>();
    slider->rotater = RefOf(wheel);
    slider->zoomX = RefOf(zoom);
    Ref<SliderDrag> dial(slider);
    auto mark = [&](const char* path, int steps) -> Ref<CanvasGroup> {
        Button* b = view.Get<Button>(path);
        if (!b) return {};
        b->onClick.AddListener([dial, steps] {
            if (SliderDrag* d = dial.get()) d->Step(steps);
        });
        return Ref<CanvasGroup>(b->gameObject().AddComponent<CanvasGroup>());
    };
    slider->zoomInMark = mark("ZoomSlider/ZoomIn", 1);
    slider->zoomOutMark = mark("ZoomSlider/ZoomOut", -1);
    auto* sound = area->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    if (SoundController* s = SoundController::Instance(); s && !s->sliderSound.empty()) sound->SetClip(s->sliderSound.front());
    return slider;
}

Camera* ViewCamera(Scene& scene) {
    for (GameObject* o : scene.AllObjects()) {
        if (o->tag() != "MainCamera") continue;
        if (auto* c = o->GetComponent<Camera>()) return c;
    }
    return nullptr;
}

weaponselector* Selector(Scene& scene) {
    for (GameObject* o : scene.AllObjects()) {
        if (auto* s = o->GetComponent<weaponselector>()) return s;
    }
    return nullptr;
}

} // namespace

GameplayUI* BuildGamePlayHud(Scene& scene, std::string* error) {
    std::string why;
    auto layout = ScreenLayouts::Load("hud", why);
    if (!layout) {
        ScreenLayouts::Report(error, why);
        return nullptr;
    }
    UIView view = layout->BuildCanvas(scene); // inactive until every reference is in place
    GameObject* canvasObject = view.rootObject();
    auto* ui = canvasObject->AddComponent<GameplayUI>();
    Ref<GameplayUI> self(ui);

    for (const Panel& p : kPanels) {
        if (GameObject* o = view.Object(p.name)) ui->Screens.push_back({p.screen, Ref<GameObject>(o)});
    }
    if (GameObject* touch = view.Object("HUD/TouchArea")) touch->AddComponent<UITouch>();
    if (GameObject* scope = view.Object("HUD/Scope")) ui->scopes.push_back(Ref<GameObject>(scope));
    GameObject* crosshair = view.Object("HUD/Crosshair");
    ui->hipCrosshair = RefOf(crosshair);
    ui->zoomDial = RefOf(view.Object("HUD/ZoomSlider"));
    // The controls and readouts at the screen's edges keep clear of notches and rounded
    // corners; the scope, the crosshair and the touch area stay on the whole screen.
    for (const char* safe : {"HUD/Edges", "Start/Edges"}) {
        if (GameObject* o = view.Object(safe)) o->AddComponent<SafeAreaPanel>();
    }

    ui->LevelNo = RefOf(view.Get<Text>("MissionCard/Level"));
    ui->missionTitle = RefOf(view.Get<Text>("MissionCard/Title"));
    ui->missionDescription = RefOf(view.Get<Text>("MissionCard/Detail"));
    ui->missionKillCount = RefOf(view.Get<Text>("HUD/Kills/Count"));
    ui->enemyName = RefOf(view.Get<Text>("EnemyReadout/Name"));
    ui->enemyDistance = RefOf(view.Get<Text>("EnemyReadout/Distance"));
    ui->hitShotObject = RefOf(view.Object("HitBanner"));
    ui->hitShot = RefOf(view.Get<Text>("HitBanner/Text"));
    ui->ammoText = RefOf(view.Get<Text>("Ammo/Rounds"));
    ui->thermalSelector = RefOf(view.Get<Image>("Thermal/ThermalIndicator"));
    ui->aimButton = RefOf(view.Object("HUD/Aim"));
    ui->unzoomButton = RefOf(view.Object("Aim/ScopeIn"));
    ui->zoomButton = RefOf(view.Object("Aim/ScopeOut"));
    ui->NoInternetPanel = RefOf(view.Object("NoInternetPanel"));

    if (const Controller* c = Controller::Instance(); c && c->LeftHandedHud()) {
        for (const char* name : kMirrored) {
            if (RectTransform* r = view.Find(std::string("HUD/") + name)) MirrorPlace(*r);
        }
        RectTransform *stepLeft = view.Find("HUD/Left"), *stepRight = view.Find("HUD/Right");
        if (stepLeft && stepRight) SwapPlaces(*stepLeft, *stepRight);
    }
    for (const Control& c : kControls) {
        GameObject* o = view.Object(std::string("HUD/") + c.name);
        if (!o) continue;
        auto* b = o->AddComponent<GameplayUIButton>();
        b->buttonName = c.button;
        b->mode = c.mode;
        b->highlightChild = c.highlight;
    }
    OnClick(view, "HUD/Pause", self, &GameplayUI::OnPauseButton);
    // A controller pauses with Start and resumes with B; its focus skips the HUD's pause.
    if (Button* pause = view.Get<Button>("HUD/Pause")) pause->navigable = false;
    if (Button* resume = view.Get<Button>("Paused/Resume")) resume->backButton = true;
    OnClick(view, "Paused/Resume", self, &GameplayUI::OnResumeButton);
    OnClick(view, "Paused/Home", self, &GameplayUI::OnHomeButton);
    OnClick(view, "NoInternetPanel/Ok", self, &GameplayUI::OnOkInternetConnectionPanel);
    BindDial(view);

    // The countdown, enabled from the start so it has registered before play; it pops up where
    // the layout puts it and settles at TimerPlace.
    auto* timer = canvasObject->AddComponent<Timer>();
    if (RectTransform* timerRect = view.Find("HUD/Timer")) {
        timer->myRect = Ref<RectTransform>(timerRect);
        timer->startPosition = timerRect->anchoredPosition();
    }
    timer->time = RefOf(view.Get<Text>("HUD/Timer/Time"));
    if (RectTransform* place = view.Find("HUD/TimerPlace")) timer->targetPosition = place->anchoredPosition();

    // The Loading panel leads home (the result screen may retarget it).
    if (RectTransform* home = view.Find("Loading")) {
        if (!LoadingScreen::AddTo(*home, {MainMenuScene::kName, GamePlayScene::kName}, error))
            view.Fail("the Loading panel has no loading screen");
    }

    if (!view.ok()) {
        ScreenLayouts::Report(error, view.error());
        GameObject::Destroy(canvasObject);
        return nullptr;
    }

    // The rifle writes its clip into the HUD and hides the crosshair while the scope is up.
    if (weaponselector* sel = Selector(scene)) {
        if (!sel->uiDetail) sel->uiDetail = ui->ammoText;
        if (!sel->AIM) sel->AIM = Ref<GameObject>(crosshair);
    }
    // Thermal view and the height fog live on the view camera.
    if (Camera* view3d = ViewCamera(scene)) {
        CameraEffect::AttachTo(*view3d);
        auto* fog = view3d->gameObject().AddComponent<UnderWaterFog>();
        fog->height = -2.f; // under the water line
        fog->SetEnabled(false);
        auto* control = view3d->gameObject().AddComponent<FogControl>();
        control->fog = Ref<UnderWaterFog>(fog);
        control->cam = Ref<Camera>(view3d);
    }

    canvasObject->SetActive(true);
    return ui;
}

} // namespace qm
