/*
 * Assembles the start-up scene in one pass: a scene handler with one map name per environment, a
 * canvas built from the "startup" layout, one object carrying the privacy gate, the start-up
 * component and the mark, and a loading screen inside the Loading panel. References are filled in
 * while the canvas is inactive. Only when neither the layout nor the loading screen reported an
 * error is the canvas switched on; otherwise the build is failed with the message.
 */
#include "StartUpScene.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIView.h>
#include <game/data/Data.h>
#include <game/mission/Loading.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneHandler.h>
#include <game/mission/StartUp.h>

#include "LoadingScreen.h"
#include "MainMenuScene.h"
#include "ScreenLayouts.h"
#include "StartUpMark.h"

namespace qm {

namespace {

// A button of the consent panel calls the gate while it lives.
void OnClick(UIView& view, const char* path, const Ref<PrivacyPolicy>& gate, void (PrivacyPolicy::*method)()) {
    if (Button* b = view.Get<Button>(path)) {
        b->onClick.AddListener([gate, method] {
            if (PrivacyPolicy* g = gate.get()) (g->*method)();
        });
    }
}

} // namespace

void StartUpScene::Build(Scene& scene, const Data& data) {
    std::vector<std::string> maps;
    for (const Environment& e : data.Environments) maps.push_back(e.Name);
    SceneHandler::Create(std::move(maps)); // the first one stays for the whole run

    std::string error;
    auto layout = ScreenLayouts::Load("startup", error);
    if (!layout) {
        scene.FailBuild(error);
        return;
    }
    UIView view = layout->BuildCanvas(scene); // inactive until every reference is in place
    GameObject* canvasObject = view.rootObject();

    // The three components share one object because the mark sends OnLoading to its own object,
    // which is how the message can reach its neighbours here.
    GameObject* startUp = scene.Create("StartUp");
    auto* gate = startUp->AddComponent<PrivacyPolicy>();
    auto* start = startUp->AddComponent<StartUp>();
    start->SetEnabled(false); // the privacy gate lets it go on
    auto* mark = startUp->AddComponent<StartUpMark>();
    mark->ring = Ref<RectTransform>(view.Find("Mark/Ring"));
    mark->group = Ref<CanvasGroup>(view.Get<CanvasGroup>("Mark"));
    gate->panel = Ref<GameObject>(view.Object("Consent"));
    const Ref<PrivacyPolicy> self(gate);
    OnClick(view, "Consent/PrivacyPolicyLink", self, &PrivacyPolicy::PP);
    OnClick(view, "Consent/Reject", self, &PrivacyPolicy::Rejected);
    OnClick(view, "Consent/Accept", self, &PrivacyPolicy::PrivacyPolicyAccepted);

    if (RectTransform* panel = view.Find("Loading")) {
        LoadingScreen::Setup setup;
        setup.target = MainMenuScene::kName;
        setup.current = kName;
        setup.startDelay = kLoadingDelay;
        setup.splash = true;
        // The loading screen is created switched off and handed to the start-up component by
        // reference.
        setup.enabled = false;
        if (Loading* loading = LoadingScreen::AddTo(*panel, setup, &error)) start->loading = Ref<Loading>(loading);
        else view.Fail("the Loading panel has no loading screen");
    }
    // Faults are gathered up to this point and tested once, before anything is shown; a message
    // from the loading screen takes precedence over the view's own.
    if (!view.ok() || !error.empty()) {
        scene.FailBuild(error.empty() ? view.error() : error);
        return;
    }
    canvasObject->SetActive(true);
}

} // namespace qm
