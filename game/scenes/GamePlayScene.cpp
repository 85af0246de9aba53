/*
 * Builds a mission scene from level records and hands the controller everything it works with.
 * Build makes the controller first, then an object per mode with its inactive levels, then
 * cameras, rig and HUD, collecting what they produce in one Services value. The order matters: the
 * rig's firer takes the bullet camera, and the HUD hooks onto a rig that already exists. Layout
 * errors gather in one string and stop the build before wiring; otherwise Wire has the last word
 * on whether a service is missing.
 */
#include "GamePlayScene.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/AIMeta.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/LevelManager.h>
#include <game/mission/MissionReplay.h>
#include <game/data/Controller.h>
#include <game/mission/Timer.h>
#include <game/player/SliderDrag.h>
#include <game/player/playercontroller.h>
#include <game/player/raycastfire.h>
#include <game/player/weaponselector.h>

#include "AnimalPrefabs.h"
#include "SceneAds.h"
#include "GamePlayCameras.h"
#include "GamePlayHud.h"
#include "GamePlayRig.h"
#include "GameScenes.h"
#include "ResultScreen.h"
#include "TerrainDetail.h"

namespace qm {

namespace {

// Sets the world position, so record coordinates are read as world coordinates wherever the parent
// stands.
GameObject* Point(Scene& scene, const std::string& name, Transform& parent, const glm::vec3& p) {
    GameObject* o = scene.Create(name, &parent);
    o->transform().SetPosition(p);
    return o;
}

// Turns one record into a level object and returns it still inactive. Names count from 1, so Index
// 0 becomes "Level_1".
LevelManager* BuildLevel(Scene& scene, Transform& parent, const LevelRecord& L) {
    GameObject* lo = scene.Create("Level_" + std::to_string(L.Index + 1), &parent);
    lo->SetActive(false);
    auto* level = lo->AddComponent<LevelManager>();
    level->Title = L.Title;
    level->Description = L.Description;
    level->LevelXp = L.LevelXp;
    level->CashReward = L.CashReward;
    level->LevelTime = L.LevelTime;

    GameObject* stand = Point(scene, "PlayerPosition", lo->transform(), L.playerPosition);
    // Set as local angles, which equal world angles here because the level and its parents are
    // created without a rotation of their own.
    stand->transform().SetLocalEulerAngles({L.playerPitch, L.playerYaw, 0.f});
    level->playerPosition = Ref<GameObject>(stand);

    GameObject* paths = scene.Create("Paths", &lo->transform());
    for (std::size_t i = 0; i < L.animals.size(); ++i) {
        const AnimalRecord& a = L.animals[i];
        const std::string tag = std::to_string(i + 1);
        GameObject* mo = Point(scene, "Marker_" + tag, lo->transform(), a.position);
        mo->transform().SetLocalEulerAngles({0.f, a.yaw, 0.f});
        auto* meta = mo->AddComponent<AIMeta>();
        // The record's numbers are cast without a range check, so they must follow the order of
        // these enums; reordering an enum changes what existing level data means.
        meta->type = static_cast<CardType>(a.type);
        meta->AlertType = static_cast<EnemyAlert>(a.AlertType);
        meta->HitCondition = static_cast<BodyPart>(a.HitCondition);
        meta->MoveOnTarget = static_cast<OnTraget>(a.MoveOnTarget);
        meta->IsTarget = a.IsTarget;
        meta->IsRandomMove = a.IsRandomMove;
        meta->IsAttackPlayer = a.IsAttackPlayer;
        meta->IsExtraEnemy = a.IsExtraEnemy;
        // Path points hang from "Paths" and not from the animal's marker, so moving the marker
        // does not drag its route along.
        meta->startTraget = Ref<GameObject>(Point(scene, "Start_" + tag, paths->transform(), a.start));
        for (std::size_t j = 0; j < a.escape.size(); ++j) {
            // Escape points keep the record's order. The second one of the first animal is named
            // "Escape_1_2".
            meta->escapeTarget.push_back(
                Ref<GameObject>(Point(scene, "Escape_" + tag + "_" + std::to_string(j + 1), paths->transform(), a.escape[j])));
        }
        level->Enemies.push_back(Ref<AIMeta>(meta));
    }
    return level;
}

// A mission scene without an intro camera starts the game on its first frame.
class StartWithoutIntro : public Component {
public:
    void Update() override {
        GameController* gc = GameController::Instance();
        // Does nothing when a start camera is present or the game has already started or ended, so
        // the start cannot happen twice.
        if (gc && !gc->startCamera && !gc->IsGameStart() && !gc->IsGameEnd()) gc->OnStartGame();
        // Runs once whatever the outcome: if there was no controller on this first update, it does
        // not try again.
        SetEnabled(false);
    }
};

} // namespace

void GamePlayScene::Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes, const Parts& parts) {
    // Before anything of the mission exists: its seed, and a replay's clock and inputs.
    if (MissionReplay* replay = MissionReplay::Current()) {
        if (const Controller* c = Controller::Instance()) replay->MissionBuilding(c->SelectedMode, c->SelectedLevel());
    }
    GameObject* gco = scene.Create("GameController");
    auto* gc = gco->AddComponent<GameController>();
    // The replay gets the controller while it still has no modes and no services, so it can only
    // hold on to it or set it up at this point.
    if (MissionReplay* replay = MissionReplay::Current()) replay->MissionBuilt(*gc);
    GameObject* modesRoot = scene.Create("Modes");
    for (std::size_t m = 0; m < modes.size(); ++m) {
        GameObject* mo = scene.Create("Mode_" + std::to_string(m), &modesRoot->transform());
        GameController::Mode mode;
        mode.Name = mo->name();
        mode.Object = Ref<GameObject>(mo);
        for (const LevelRecord& L : modes[m]) mode.Levels.push_back(Ref<LevelManager>(BuildLevel(scene, mo->transform(), L)));
        // The position in this list is the mode number. A mode without levels is added too, so the
        // numbers of later modes do not shift.
        gc->modes.push_back(std::move(mode));
    }
    gc->animalPrefabs = AnimalPrefabs::All();

    GameController::Services services;
    // A screen whose layout cannot be used fails the scene with the file, the line and the
    // unknown name.
    std::string screens;
    // Stays null when the cameras are left out, and the firer below then gets no bullet camera.
    ActionCamera* bulletCamera = nullptr;
    if (parts.cameras) {
        const GamePlayCameras::Parts cams = GamePlayCameras::Build(scene, parts.bulletCamera, &screens);
        services.startCamera = cams.intro;
        services.actionCamera = bulletCamera = cams.actionCamera;
    } else {
        scene.Create("IntroFallback")->AddComponent<StartWithoutIntro>();
    }
    if (parts.rig) {
        const GamePlayRigParts rig = BuildGamePlayRig(scene);
        services.weaponSelector = rig.selector;
        services.playerController = rig.player;
        services.mainCamera = rig.view;
        // The reason the cameras are built before the rig: the shot ray needs the bullet camera's
        // pointer.
        if (rig.firer) rig.firer->actionCamera = bulletCamera;
    }
    if (parts.hud) {
        // Without a HUD the result screen and ads are skipped as well, since both attach to it;
        // the reason is already in screens.
        if (GameplayUI* hud = BuildGamePlayHud(scene, &screens)) {
            BuildResultScreen(scene, *hud, &screens);
            AttachGamePlayAds(*hud);
            services.gameUI = hud;
            services.timer = hud->GetComponent<Timer>();
            // Looks through inactive children too, so a zoom dial that starts hidden is still
            // found.
            services.slider = hud->GetComponentInChildren<SliderDrag>(true);
        }
    }
    // Checked once after both cameras and HUD, so a single failure message can carry the problems
    // of both. Returning here keeps a half-built scene from being wired.
    if (!screens.empty()) {
        scene.FailBuild(screens);
        return;
    }
    // The map is loaded before the mission on top of it; its terrain spends its detail
    // around the stand the mission picks.
    services.ground = GameObject::FindObjectOfType<TerrainDetail>();
    // Runs after the built-in parts have filled services, so it can replace them as well as add
    // what was left out.
    if (parts.extra) parts.extra(scene, services);
    // Wire returns the name of what is missing, or an empty string on success; "timer" would give
    // "the mission has no timer".
    if (const std::string missing = gc->Wire(services); !missing.empty()) scene.FailBuild("the mission has no " + missing);
}

} // namespace qm
