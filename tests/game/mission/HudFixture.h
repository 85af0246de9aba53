#pragma once
// The mission scene with its HUD, for the HUD, timer, zoom and thermal tests: one level with a
// deer ahead of the player, built as the game builds it.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Screen.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>
#include <game/animals/AI.h>
#include <game/cameras/StartCamera.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/Timer.h>
#include <game/player/NightVision.h>
#include <game/player/SliderDrag.h>
#include <game/player/UITouch.h>
#include <game/scenes/GamePlayScene.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

/// A level with the player at the origin and one deer 40 m ahead.
inline LevelRecord HudLevel(int time = 0, int hitCondition = 0) {
    LevelRecord L;
    L.Title = "First hunt";
    L.Description = "Take the deer.";
    L.LevelTime = time;
    L.playerPosition = {0.f, 0.f, 0.f};
    AnimalRecord a;
    a.type = 0;
    a.position = {0.f, 0.f, 40.f};
    a.start = {5.f, 0.f, 40.f};
    a.escape = {{0.f, 0.f, 80.f}};
    a.HitCondition = hitCondition;
    L.animals = {a};
    return L;
}

class HudFixture : public GameWorld {
protected:
    HudFixture() {
        MakeController(); // the profile's zoom level and selected level come through it
    }

    /// Loads the mission scene and runs its first frames (the game starts without an intro).
    void Load(LevelRecord level = HudLevel(), GamePlayScene::Parts parts = {}) {
        levels_ = {{std::move(level)}};
        engine.scenes().Register("GamePlay", [this, parts](Scene& s) { GamePlayScene::Build(s, levels_, parts); });
        engine.scenes().LoadScene("GamePlay");
        engine.RunFrames(2);
        gc = GameController::Instance();
        // The intro waits for its play button; press it.
        if (gc && !gc->IsGameStart()) {
            // As the play button does, less its fade: the intro's panel goes, the game starts.
            if (auto* intro = GameObject::FindObjectOfType<StartCamera>(); intro && intro->panel) intro->panel->SetActive(false);
            gc->OnStartGame();
            engine.RunFrames(1);
        }
        ui = GameplayUI::Instance();
        timer = ui ? ui->GetComponent<Timer>() : nullptr;
        slider = ui ? ui->GetComponentInChildren<SliderDrag>(true) : nullptr;
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(timer, nullptr);
        ASSERT_NE(slider, nullptr);
    }

    void Run(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    /// The panels shown now.
    std::vector<ScreenName> Shown() const {
        std::vector<ScreenName> out;
        for (const auto& s : ui->Screens) {
            if (s.Object && s.Object->activeSelf()) out.push_back(s.Name);
        }
        return out;
    }
    bool BannerShown() const { return ui->hitShotObject->activeSelf(); }

    std::vector<std::vector<LevelRecord>> levels_;
    GameController* gc = nullptr;
    GameplayUI* ui = nullptr;
    Timer* timer = nullptr;
    SliderDrag* slider = nullptr;
};

/// An animal of boxes: a body, a head and legs under a root carrying the animal's mission
/// data, with its night-vision looks attached.
struct BoxAnimal {
    GameObject* root = nullptr;
    MeshRenderer* body = nullptr;
    NightVision* vision = nullptr;
    AI* ai = nullptr;

    explicit BoxAnimal(bool target = true) {
        root = GameObject::Create("BoxDeer");
        root->SetActive(false);
        ai = root->AddComponent<AI>();
        ai->SetEnabled(false); // its looks only; no walking
        ai->IsTarget = target;
        GameObject* model = GameObject::Create("Model", &root->transform());
        GameObject* b = GameObject::Create("Body", &model->transform());
        b->transform().SetLocalPosition({0.f, 0.9f, 0.f});
        body = b->AddComponent<MeshRenderer>(MeshBuilder::Box({0.5f, 0.6f, 1.4f}), Material::Create("Standard"));
        GameObject* head = GameObject::Create("Head", &model->transform());
        head->transform().SetLocalPosition({0.f, 1.3f, 0.8f});
        head->AddComponent<MeshRenderer>(MeshBuilder::Box({0.25f, 0.3f, 0.4f}), Material::Create("Standard"));
        for (float x : {-0.2f, 0.2f}) {
            for (float z : {-0.5f, 0.5f}) {
                GameObject* leg = GameObject::Create("Leg", &model->transform());
                leg->transform().SetLocalPosition({x, 0.3f, z});
                leg->AddComponent<MeshRenderer>(MeshBuilder::Box({0.1f, 0.6f, 0.1f}), Material::Create("Standard"));
            }
        }
        vision = NightVision::AttachTo(*root, 1.4f, 1.6f);
        root->SetActive(true);
    }

    /// How many times the body's list holds m.
    int Count(const std::shared_ptr<Material>& m) const {
        int n = 0;
        for (const auto& x : body->materials()) n += x == m;
        return n;
    }
};

} // namespace qm::test
