#pragma once
// The game's scene flow on small scenes: two maps ("Forest" and "Plain", the grounds of the
// small catalogue; mode 0's level i is on ground i % 2), a start-up scene, "MainMenu" and
// "GamePlay", each holding the loading screen the game gives it, and the lasting scene
// handler. Builds are counted, so a test sees which maps were loaded again.

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/mission/Loading.h>
#include <game/mission/MapRequest.h>
#include <game/mission/SceneHandler.h>

#include "game/data/DataFixture.h"

namespace qm::test {

class SceneFlowFixture : public DataFixture {
protected:
    SceneFlowFixture() {
        for (const char* map : {"Forest", "Plain"}) Register(map, [](Scene&) {});
        Register("StartUp", [this](Scene& s) { startUpLoading = Screen(s, "MainMenu", "StartUp", true, true); });
        Register("MainMenu", [this](Scene& s) {
            menuLoading = Screen(s, "GamePlay", "MainMenu", false, false);
            menuLoading->gameObject().AddComponent<MapRequest>();
        });
        Register("GamePlay", [this](Scene& s) { homeLoading = Screen(s, "MainMenu", "GamePlay", true, false); });
        handler = SceneHandler::Create({"Forest", "Plain"});
    }

    /// Registers a scene whose builds are counted.
    void Register(const std::string& name, std::function<void(Scene&)> fill) {
        engine.scenes().Register(name, [this, name, fill](Scene& s) {
            ++builds[name];
            s.Create(name + "Root");
            fill(s);
        });
    }

    /// A canvas with one full-screen panel carrying a Loading (with its bar and percentage).
    static Loading* Screen(Scene& s, const std::string& target, const std::string& current, bool enabled, bool shown) {
        GameObject* canvas = s.Create(current + "Canvas");
        Canvas::AddTo(*canvas);
        RectTransform* panel = RectTransform::Create("Loading", canvas->GetComponent<RectTransform>());
        panel->Stretch();
        RectTransform* bar = RectTransform::Create("Bar", panel);
        auto* fill = bar->gameObject().AddComponent<Image>();
        fill->type = ImageType::Filled;
        fill->SetFillAmount(0.f);
        RectTransform* text = RectTransform::Create("Percentage", panel);
        panel->gameObject().SetActive(false); // a Loading starts on its first enabling: set it up first
        auto* loading = panel->gameObject().AddComponent<Loading>();
        loading->Progress = Ref<Image>(fill);
        loading->Percentage = Ref<Text>(text->gameObject().AddComponent<Text>());
        loading->target = target;
        loading->current = current;
        loading->SplashEvent = current == "StartUp";
        loading->SetEnabled(enabled);
        panel->gameObject().SetActive(shown);
        return loading;
    }

    bool Loaded(const std::string& name) { return engine.scenes().GetSceneByName(name) != nullptr; }
    /// Runs a few frames (screens ask and wait before they load), then until no load runs and
    /// no loading screen covers the game (or 10 s pass).
    bool Settle() {
        for (int i = 0; i < 600; ++i) {
            engine.Frame(1.0 / 60.0);
            if (i >= 5 && !engine.scenes().Busy() && !Loading::Covering()) return true;
        }
        return false;
    }
    /// The game's start: the start-up scene's screen loads the selected map and the menu.
    void Boot() {
        engine.scenes().LoadScene("StartUp");
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Loaded("MainMenu"));
    }
    /// The menu's hand-over: the loading screen opens with the menu's listener subscribed;
    /// the listener enables the screen's Loading when the map is in.
    void ToMission() {
        Ref<Loading> loading(menuLoading);
        levelLoaded = handler->OnLoadLevel.Subscribe([this, loading] {
            ++menuHeard;
            if (Loading* l = loading.get()) l->SetEnabled(true);
        });
        menuLoading->gameObject().SetActive(true);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Loaded("GamePlay"));
    }
    /// The HUD's home: its loading panel shows.
    void Home() {
        homeLoading->gameObject().SetActive(true);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Loaded("MainMenu"));
    }

    SceneHandler* handler = nullptr;
    Loading* startUpLoading = nullptr;
    Loading* menuLoading = nullptr;
    Loading* homeLoading = nullptr;
    std::map<std::string, int> builds;
    Subscription levelLoaded;
    int menuHeard = 0;
};

} // namespace qm::test
