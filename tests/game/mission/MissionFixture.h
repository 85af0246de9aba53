#pragma once
// A mission scene built from level records, with recording stand-ins for the HUD, timer,
// intro camera, weapon selector, player rig and its look controls.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/render/Camera.h>
#include <game/mission/GameController.h>
#include <game/mission/MissionAnimal.h>
#include <game/mission/MissionLook.h>
#include <game/scenes/GamePlayScene.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

// Keeps panel changes, kill counts and thermal updates in the order they arrive; other HUD calls
// are left to NullHud.
struct FakeHud : NullHud {
    std::vector<ScreenName> screens;
    std::vector<std::pair<int, int>> kills;
    std::vector<std::pair<bool, float>> thermal;
    void SetScreen(ScreenName s) override { screens.push_back(s); }
    void ShowKill(int k, int t) override { kills.emplace_back(k, t); }
    void SetThermal(bool on, float fill) override { thermal.emplace_back(on, fill); }
};
struct FakeTimer : MissionTimer {
    std::vector<int> started;
    void OnStart(int s) override { started.push_back(s); }
};
// The focus list holds plain pointers it does not own, so an entry must not be followed once its
// object has been destroyed.
struct FakeIntro : MissionIntroCamera {
    std::vector<GameObject*> focus;
    int ended = 0;
    void Set(GameObject* f) override { focus.push_back(f); }
    void OnMissionEnd() override { ++ended; }
};
// Answers with whatever the test last set; both flags start false.
struct FakeSelector : MissionWeaponSelector {
    bool aim = false, enemy = false;
    bool IsAim() const override { return aim; }
    bool IsEnemy() const override { return enemy; }
};
// Load puts one on the rig and one on the camera, so a test can tell which of the two was turned.
struct FakeLook : MissionLook {
    int headingResets = 0;
    std::vector<float> pitches;
    void UpdateOrignalRotation() override { ++headingResets; }
    void SetOrignalRotation(float p) override { pitches.push_back(p); }
};
// The fixture keeps no pointer to this one: read its deaths through the component on rig.
struct RigMarker : MissionRig {
    int deaths = 0;
    void OnDeath() override { ++deaths; }
};

/// An animal record at (x, 0, z) with the given role.
inline AnimalRecord Animal(int type, float x, float z, int hit = 0, bool extra = false, bool target = true) {
    // The start lies 5 units to the +x side of the position, and the escape runs along +z.
    // Animal(0, 2, 10) gives start (7, 0, 10) and escape points (2, 0, 30) and (2, 0, 50).
    AnimalRecord a;
    a.type = type;
    a.position = {x, 0.f, z};
    a.start = {x + 5.f, 0.f, z};
    a.escape = {{x, 0.f, z + 20.f}, {x, 0.f, z + 40.f}};
    a.HitCondition = hit;
    a.IsExtraEnemy = extra;
    a.IsTarget = target;
    return a;
}

/// A level with its player at (0, 0, -50) facing +z, looking down 4 degrees.
inline LevelRecord LevelOf(std::vector<AnimalRecord> animals, int time = 0, std::string title = "T") {
    LevelRecord L;
    L.Title = std::move(title);
    L.Description = "D";
    L.LevelTime = time;
    // An animal placed at the origin is therefore 50 units straight ahead of the player.
    L.playerPosition = {0.f, 0.f, -50.f};
    L.playerPitch = 4.f;
    L.animals = std::move(animals);
    return L;
}

class MissionFixture : public GameWorld {
protected:
    /// Loads the mission scene from these modes with the stand-ins wired in, and runs the
    /// first frame.
    GameController& Load(std::vector<std::vector<LevelRecord>> modes) {
        // Kept in the fixture because the registered builder reads the records through this, each
        // time the scene is built.
        modes_ = std::move(modes);
        GamePlayScene::Parts parts;
        parts.rig = parts.cameras = parts.bulletCamera = parts.hud = false;
        parts.extra = [this](Scene& s, GameController::Services& services) {
            GameObject* ui = s.Create("HUD");
            services.gameUI = hud = ui->AddComponent<FakeHud>();
            services.timer = timer = ui->AddComponent<FakeTimer>();
            services.startCamera = intro = ui->AddComponent<FakeIntro>();
            services.weaponSelector = selector = ui->AddComponent<FakeSelector>();
            rig = s.Create("Rig");
            rigLook = rig->AddComponent<FakeLook>();
            services.playerController = rig->AddComponent<RigMarker>();
            GameObject* cam = s.Create("Camera");
            services.mainCamera = cam->AddComponent<Camera>();
            camLook = cam->AddComponent<FakeLook>();
            services.actionCamera = bullet = s.Create("BulletCamera")->AddComponent<FakeBulletCamera>();
        };
        // Parts is a local and is copied into the builder, while the fixture is captured by
        // pointer and must outlive the scene's use.
        engine.scenes().Register("GamePlay", [this, parts](Scene& s) { GamePlayScene::Build(s, modes_, parts); });
        engine.scenes().LoadScene("GamePlay");
        // The controller is fetched before the first frame, so loading the scene must already have
        // created it.
        gc = GameController::Instance();
        engine.RunFrames(1);
        return *gc;
    }

    /// The animals the controller placed under the current level.
    std::vector<MissionAnimal*> Animals() const { return gc->currentLevel->GetComponentsInChildren<MissionAnimal>(); }

    // Indexed by mode first, then by level within the mode.
    std::vector<std::vector<LevelRecord>> modes_;
    GameController* gc = nullptr;
    FakeHud* hud = nullptr;
    FakeTimer* timer = nullptr;
    FakeIntro* intro = nullptr;
    FakeSelector* selector = nullptr;
    FakeBulletCamera* bullet = nullptr;
    GameObject* rig = nullptr;
    FakeLook* rigLook = nullptr;
    FakeLook* camLook = nullptr;
};

} // namespace qm::test
