#include "GamePlayScene.h"
#include "GamePlayRig.h"
#include <game/animals/AnimalPrefabs.h>

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <game/mission/AIMeta.h>
#include <game/mission/GameController.h>
#include <game/mission/LevelManager.h>
#include <game/mission/GameplayUI.h>
#include <game/scenes/GamePlayHud.h>

#include "GamePlayCameras.h"

namespace qm {

namespace {

GameObject* Point(Scene& scene, const std::string& name, Transform& parent, const glm::vec3& p) {
    GameObject* o = scene.Create(name, &parent);
    o->transform().SetPosition(p);
    return o;
}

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
    stand->transform().SetLocalEulerAngles({L.playerPitch, L.playerYaw, 0.f});
    level->playerPosition = Ref<GameObject>(stand);

    GameObject* paths = scene.Create("Paths", &lo->transform());
    for (std::size_t i = 0; i < L.animals.size(); ++i) {
        const AnimalRecord& a = L.animals[i];
        const std::string tag = std::to_string(i + 1);
        GameObject* mo = Point(scene, "Marker_" + tag, lo->transform(), a.position);
        mo->transform().SetLocalEulerAngles({0.f, a.yaw, 0.f});
        auto* meta = mo->AddComponent<AIMeta>();
        meta->type = static_cast<CardType>(a.type);
        meta->AlertType = static_cast<EnemyAlert>(a.AlertType);
        meta->HitCondition = static_cast<BodyPart>(a.HitCondition);
        meta->MoveOnTarget = static_cast<OnTraget>(a.MoveOnTarget);
        meta->IsTarget = a.IsTarget;
        meta->IsRandomMove = a.IsRandomMove;
        meta->IsAttackPlayer = a.IsAttackPlayer;
        meta->IsExtraEnemy = a.IsExtraEnemy;
        meta->startTraget = Ref<GameObject>(Point(scene, "Start_" + tag, paths->transform(), a.start));
        for (std::size_t j = 0; j < a.escape.size(); ++j) {
            meta->escapeTarget.push_back(
                Ref<GameObject>(Point(scene, "Escape_" + tag + "_" + std::to_string(j + 1), paths->transform(), a.escape[j])));
        }
        level->Enemies.push_back(Ref<AIMeta>(meta));
    }
    return level;
}

} // namespace

void GamePlayScene::Build(Scene& scene, const std::vector<std::vector<LevelRecord>>& modes) {
    GameObject* gco = scene.Create("GameController");
    auto* gc = gco->AddComponent<GameController>();
    GameObject* modesRoot = scene.Create("Modes");
    for (std::size_t m = 0; m < modes.size(); ++m) {
        GameObject* mo = scene.Create("Mode_" + std::to_string(m), &modesRoot->transform());
        GameController::Mode mode;
        mode.Name = mo->name();
        mode.Object = Ref<GameObject>(mo);
        for (const LevelRecord& L : modes[m]) mode.Levels.push_back(Ref<LevelManager>(BuildLevel(scene, mo->transform(), L)));
        gc->modes.push_back(std::move(mode));
    }
    // A screen whose layout cannot be used leaves the mission without its intro or HUD; the
    // reasons name the file, the line and what is wrong.
    std::string error;
    GamePlayCameras::Build(scene, *gc, &error);
    BuildGamePlayRig(scene, gc);
    if (GameplayUI* hud = BuildGamePlayHud(scene, gc, &error)) BuildResultPanel(*hud, &error);
    if (!error.empty()) Log::Error("the mission scene is incomplete: " + error);
    AnimalPrefabs::Register();
}

} // namespace qm
