// A plain menu until the real one lands: the menu's builder replaces everything below.
#include "MainMenuScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/data/Controller.h>
#include <game/mission/Loading.h>
#include <game/mission/MapRequest.h>
#include <game/mission/SceneHandler.h>
#include <game/sfx/SoundController.h>

#include "GamePlayScene.h"
#include "HuntingGround.h"
#include "LoadingScreen.h"
#include "ScreenLayouts.h"

namespace qm {

namespace {

// The home screen's one action and the hand-over to the mission, as the menu's handler does
// it: the loading screen opens, waits for the map, and loads the mission.
class PlainMenu : public Component {
public:
    Ref<GameObject> mainScreen;
    Ref<GameObject> loadingScreen;
    Ref<Loading> loading;
    Ref<Text> levelText;

    static PlainMenu* Live() { return GameObject::FindObjectOfType<PlainMenu>(); }

    void Start() override {
        const Controller* c = Controller::Instance();
        Text* t = levelText.get();
        if (!c || !t || !c->HasCatalogue()) return;
        const std::size_t ground = static_cast<std::size_t>(c->selectedEnvironment());
        const std::string where = ground < c->data.Environments.size() ? c->data.Environments[ground].Name : "";
        t->SetText("LEVEL " + std::to_string(c->SelectedLevel() + 1) + "  -  " + where);
    }

    void OnLoadingButton() {
        if (handingOver_) return;
        handingOver_ = true;
        if (SoundController* s = SoundController::Instance()) s->Click(1);
        if (GameObject* m = mainScreen.get()) m->SetActive(false);
        if (GameObject* l = loadingScreen.get()) l->SetActive(true);
        if (SceneHandler* h = SceneHandler::Instance()) levelLoaded_ = h->OnLoadLevel.Subscribe([this] { EnvironmentLoaded(); });
    }

    void EnvironmentLoaded() {
        if (Loading* l = loading.get()) l->SetEnabled(true);
    }

    bool TakesInput() const {
        const GameObject* m = mainScreen.get();
        return !handingOver_ && m && m->activeInHierarchy();
    }

private:
    bool handingOver_ = false;
    Subscription levelLoaded_;
};

// Looks over the ground from its first stand, turning slowly.
class MenuView : public Component {
public:
    void Start() override {
        const HuntingGround* ground = GameObject::FindObjectOfType<HuntingGround>();
        if (ground && !ground->firingPositions.empty()) {
            if (const GameObject* stand = ground->firingPositions.front().get()) {
                transform().SetPosition(stand->transform().position() + glm::vec3(0.f, 7.f, 0.f));
                yaw_ = stand->transform().eulerAngles().y;
            }
        }
        Turn();
    }
    void Update() override {
        yaw_ += 2.f * Time::deltaTime();
        Turn();
    }

private:
    void Turn() { transform().SetEulerAngles({8.f, yaw_, 0.f}); }
    float yaw_ = 0.f;
};

} // namespace

bool MainMenuScene::TakesInput() {
    const Scene* menu = SceneManager::Get().GetSceneByName(kName);
    if (!menu || !menu->isLoaded() || SceneManager::Get().Busy() || Loading::Covering()) return false;
    const PlainMenu* m = PlainMenu::Live();
    return m && m->TakesInput();
}

void MainMenuScene::Build(Scene& scene) {
    GameObject* camera = scene.Create("MenuCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->farClipPlane = 1500.f;
    camera->AddComponent<MenuView>();

    std::string error;
    auto layout = ScreenLayouts::Load("plainmenu", error);
    if (!layout) {
        scene.FailBuild(error);
        return;
    }
    UIView view = layout->BuildCanvas(scene);
    GameObject* canvasObject = view.rootObject();
    auto* menu = canvasObject->AddComponent<PlainMenu>();
    menu->mainScreen = Ref<GameObject>(view.Object("Main"));
    menu->loadingScreen = Ref<GameObject>(view.Object("Loading"));
    menu->levelText = Ref<Text>(view.Get<Text>("Main/Level"));
    Ref<PlainMenu> self(menu);
    if (Button* play = view.Get<Button>("Main/Play")) {
        play->onClick.AddListener([self] {
            if (PlainMenu* m = self.get()) m->OnLoadingButton();
        });
    }
    if (RectTransform* panel = view.Find("Loading")) {
        LoadingScreen::Setup setup;
        setup.target = GamePlayScene::kName;
        setup.current = kName;
        setup.startDelay = 0.35f; // the screen's fade-in
        setup.enabled = false;    // the map's arrival enables it
        if (Loading* loading = LoadingScreen::AddTo(*panel, setup, &error)) {
            panel->gameObject().AddComponent<MapRequest>()->loading = Ref<Loading>(loading);
            menu->loading = Ref<Loading>(loading);
        } else {
            view.Fail("the Loading panel has no loading screen");
        }
    }
    if (!view.ok() || !error.empty()) {
        scene.FailBuild(error.empty() ? view.error() : error);
        return;
    }
    canvasObject->SetActive(true);
}

} // namespace qm
