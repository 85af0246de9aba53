/*
 * Turns a level's markers into animals and its time limit into a running timer, both through the
 * GameController singleton. SetAI takes a model for each marker, poses it, copies the marker's
 * settings to its MissionAnimal and tallies targets and quotas on the controller. StartTimer is a
 * call of its own. Neither does anything when no controller exists.
 */
#include "LevelManager.h"

#include <engine/core/Log.h>

#include "GameController.h"
#include "MissionAnimal.h"

namespace qm {

void LevelManager::SetAI() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->enemies = 0;
    gc->headShot = 0;
    gc->lungsShot = 0;
    for (const Ref<AIMeta>& ref : Enemies) {
        AIMeta* meta = ref.get();
        if (!meta) continue; // a marker removed from the scene is skipped
        GameObject* animal = gc->GetModel(static_cast<int>(meta->type));
        if (!animal) {
            Log::Error("LevelManager '" + Title + "': no model for species " + CardTypeName(static_cast<int>(meta->type)));
            continue;
        }
        MissionAnimal* ai = animal->GetComponent<MissionAnimal>();
        if (!ai) ai = animal->AddComponent<MissionAnimal>();

        Transform& t = animal->transform();
        t.SetParent(&transform(), false);
        t.SetPosition(meta->transform().position());
        // Set after parenting, because a local rotation counts from the new parent.
        t.SetLocalRotation(meta->transform().localRotation());
        animal->SetActive(true);

        ai->type = meta->type;
        ai->IsTarget = meta->IsTarget;
        ai->IsExtraEnemy = meta->IsExtraEnemy;
        ai->HitCondition = meta->HitCondition;
        ai->startTarget = meta->startTraget;
        ai->escapeTraget = meta->escapeTarget;
        ai->nextTraget = Ref<GameObject>(&meta->gameObject());
        ai->IsRandomMove = meta->IsRandomMove;
        ai->IsAttackPlayer = meta->IsAttackPlayer;
        ai->onAlert = meta->AlertType;
        ai->OnMove = meta->MoveOnTarget;

        // The first marker that yields a model wins, target or not, and a focusTarget already set
        // is kept.
        if (!focusTarget) focusTarget = Ref<GameObject>(animal);
        if (!meta->IsTarget) continue;
        // Extra targets stay out of the quotas: two plain targets, one marked Head, and an extra
        // marked Head give enemies 2 and headShot 1.
        if (meta->IsExtraEnemy) {
            gc->extraEnemies += 1;
            continue;
        }
        gc->enemies += 1;
        gc->enemyObjs.push_back(Ref<GameObject>(animal));
        if (meta->HitCondition == BodyPart::Head) {
            gc->headShot += 1;
        } else if (meta->HitCondition == BodyPart::Lungs) {
            gc->lungsShot += 1;
        }
    }
}

void LevelManager::StartTimer() {
    if (LevelTime <= 0) return;
    GameController* gc = GameController::Instance();
    if (gc && gc->timer) gc->timer->OnStart(LevelTime);
}

} // namespace qm
