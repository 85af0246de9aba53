#pragma once
// The player rig of the mission scene in a running engine, with a recording shot resolver
// on the muzzle, recorded scope hand-offs and a switchable bullet camera.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/anim/Animation.h>
#include <engine/audio/AudioClip.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/input/Input.h>
#include <game/mission/GameController.h>
#include <game/player/ShotResolver.h>
#include <game/player/UITouch.h>
#include <game/player/camerarotate.h>
#include <game/player/genericShooter.h>
#include <game/player/playercontroller.h>
#include <game/player/playerrotate.h>
#include <game/player/weaponselector.h>
#include <game/scenes/GamePlayRig.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

struct FakeResolver : ShotResolver {
    int shots = 0;
    int finds = 0;
    std::function<void()> onFire; // e.g. arm the bullet camera
    void fire() override {
        ++shots;
        if (onFire) onFire();
    }
    void EnemyFinder() override { ++finds; }
};

/// A HUD that records the rifle's scope hand-offs.
struct ScopeHud : NullHud {
    std::vector<std::pair<int, bool>> calls;
    void SetScope(int index, bool active) override { calls.emplace_back(index, active); }
};

class RigFixture : public GameWorld {
protected:
    /// Hands the controller gc the rig, the recording HUD and the switchable bullet camera.
    void WireRig(Scene& s, const GamePlayRigParts& parts, GameController::Services services = {}) {
        hud = s.Create("HUD")->AddComponent<ScopeHud>();
        bullet = s.Create("BulletCamera")->AddComponent<FakeBulletCamera>();
        services.weaponSelector = parts.selector;
        services.playerController = parts.player;
        services.mainCamera = parts.view;
        services.gameUI = hud;
        services.actionCamera = bullet;
        EXPECT_EQ(gc->Wire(services), "");
        rig = parts.root;
    }

    /// Points the rifle at a recording firer beside the real one, before the rifle wakes.
    static FakeResolver* SwapInFakeResolver(genericShooter& shooter) {
        GameObject* real = shooter.rayfirer.get();
        GameObject* fake = real->scene()->Create("FakeFirer", real->transform().parent());
        fake->transform().SetLocalPosition(real->transform().localPosition());
        shooter.rayfirer = fake;
        return fake->AddComponent<FakeResolver>();
    }

    /// Builds the rig in a scene of its own, starts the game and lets the rifle come up.
    void Build(const std::function<void(genericShooter&)>& tune = {}) {
        engine.scenes().Register("Rig", [this, tune](Scene& s) {
            gc = s.Create("GameController")->AddComponent<GameController>();
            WireRig(s, BuildGamePlayRig(s));
            gun = rig->GetComponentInChildren<genericShooter>(true);
            resolver = SwapInFakeResolver(*gun);
            auto tone = AudioClip::Synthesize("tone", 0.3f, 8000, [](float t) { return std::sin(t * 2000.f); });
            gun->fireSound = gun->reloadSound = gun->readySound = gun->emptySound = tone;
            if (tune) tune(*gun);
        });
        engine.scenes().LoadScene("Rig");
        engine.RunFrames(1);
        gc->OnStartGame();
        pc = rig->GetComponent<playercontroller>();
        yaw = rig->GetComponent<playerrotate>();
        sel = rig->GetComponent<weaponselector>();
        pitch = gun->recoilCamera->GetComponent<camerarotate>();
        anim = gun->GetComponentInChildren<Animation>(true);
        Run(1.5f);
    }

    void Run(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    Input& In() { return Input::Get(); }
    /// Presses a button and runs one frame with it down.
    void Tap(const char* b) {
        In().Press(b);
        engine.RunFrames(1);
    }
    /// Whether the rifle is idle: no clip playing.
    bool ClipPlaying() const { return anim && anim->isPlaying(); }
    /// Runs until no weapon clip plays and the fire rate has passed (at most 3 s).
    void Settle() {
        for (int i = 0; i < 180 && (ClipPlaying() || gun->isreloading()); ++i) engine.RunFrames(1);
        Run(0.55f);
    }
    int ObjectsNamed(const std::string& name) {
        int n = 0;
        for (Scene* s : {engine.scenes().GetSceneByName("Rig")}) {
            if (!s) continue;
            for (GameObject* o : s->GetRootGameObjects()) n += o->name() == name;
        }
        return n;
    }

    ScopeHud* hud = nullptr;
    FakeBulletCamera* bullet = nullptr;
    GameController* gc = nullptr;
    GameObject* rig = nullptr;
    genericShooter* gun = nullptr;
    FakeResolver* resolver = nullptr;
    playercontroller* pc = nullptr;
    playerrotate* yaw = nullptr;
    camerarotate* pitch = nullptr;
    weaponselector* sel = nullptr;
    Animation* anim = nullptr;
};

} // namespace qm::test
