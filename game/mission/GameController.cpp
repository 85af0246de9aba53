/*
 * Runs one mission from level choice to end panel. Awake registers the controller and picks the
 * level, Start sets the scene for the intro, and OnStartGame opens the phase in which kills and
 * alerts arrive. EnemyKilled checks the totals and calls OnGameEnd, which fixes the result at once
 * and leaves GameEnded to switch the screen later. Wire has to run before Start, which already
 * uses the services.
 */
#include "GameController.h"

#include <engine/core/Time.h>

#include <engine/core/Log.h>
#include <engine/render/Camera.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>
#include <game/sfx/SoundController.h>

#include "MissionAnimal.h"
#include "MissionLook.h"

namespace qm {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// statics are set up.
Ref<GameController>& InstanceRef() {
    static Ref<GameController> instance;
    return instance;
}

// The profile values the mission reads; without the persistent controller (tools) the
// first level of the first mode is played as by a new player.
int SelectedMode() {
    Controller* c = Controller::Instance();
    return c ? c->SelectedMode : 0;
}
int SelectedLevel() {
    Controller* c = Controller::Instance();
    return c ? c->SelectedLevel() : 0;
}

} // namespace

// With three levels, index 4 gives Levels[1] and -1 gives the last. The empty test comes first
// because there is no range to wrap into.
LevelManager* GameController::Mode::getLevel(int index) const {
    if (Levels.empty()) return nullptr;
    return Levels[WrapIndex(index, Levels.size())].get();
}

// The searched result is not stored, so calls made before Awake search again each time.
GameController* GameController::Instance() {
    if (GameController* gc = InstanceRef().get()) return gc;
    return GameObject::FindObjectOfType<GameController>();
}

// Every service is stored before the checks, so a failed call still leaves the given ones in
// place. When several are missing, only the first is named.
std::string GameController::Wire(const Services& s) {
    weaponSelector = s.weaponSelector;
    playerController = s.playerController;
    mainCamera = s.mainCamera;
    gameUI = s.gameUI;
    startCamera = s.startCamera;
    timer = s.timer;
    slider = s.slider;
    actionCamera = s.actionCamera;
    ground = s.ground;
    if (!weaponSelector) return "weaponSelector";
    if (!playerController) return "playerController";
    if (!mainCamera) return "mainCamera";
    return {};
}

bool GameController::IsActionCameraPlaying() const {
    const MissionBulletCamera* cam = actionCamera.get();
    return cam && cam->IsPlaying();
}

bool GameController::ActionCameraPlaying() {
    const GameController* gc = Instance();
    return gc && gc->IsActionCameraPlaying();
}

void GameController::Awake() {
    InstanceRef() = Ref<GameController>(this);
    // OnGameEnd reaches GameEnded through this name, so it is bound before the early returns
    // below.
    Bind("GameEnded", [this] { GameEnded(); });

    if (modes.empty()) {
        Log::Error("GameController: the mission has no modes");
        return;
    }
    const Mode& mode = modes[WrapIndex(SelectedMode(), modes.size())];
    LevelManager* level = mode.getLevel(SelectedLevel());
    if (!level) {
        Log::Error("GameController: mode '" + mode.Name + "' has no levels");
        return;
    }
    // Set before the level is activated, so code run by the activation can already read it.
    currentLevel = level;
    level->gameObject().SetActive(true);
}

void GameController::Start() {
    isGameStart_ = false;
    if (currentLevel) SetPlayerPosition(currentLevel->playerPosition.get());
    if (const GameObject* stand = currentLevel ? currentLevel->playerPosition.get() : nullptr) {
        if (MissionGround* g = ground.get()) g->FocusOn(stand->transform().position());
    }
    // The rig stays off through the intro; OnStartGame switches it on.
    SetRigActive(false);
    if (currentLevel) currentLevel->SetAI();
    if (startCamera) startCamera->Set(currentLevel ? currentLevel->focusTarget.get() : nullptr);
    if (Controller* c = Controller::Instance()) {
        c->CustomEvent(1);
        if (SoundController* s = SoundController::Instance()) s->PlayMusic(c->selectedEnvironment() + 1);
    }
}

void GameController::OnDestroy() {
    // A newer controller may have registered before this one is destroyed, and clearing without
    // the test would drop it.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void GameController::SetRigActive(bool active) {
    if (MissionRig* rig = playerController.get()) rig->gameObject().SetActive(active);
}

// A null target changes nothing. The rig's look is refreshed after the new rotation is written,
// while the camera's look is handed the target's local pitch directly.
void GameController::SetPlayerPosition(GameObject* target) {
    if (!target) return;
    if (MissionRig* rig = playerController.get()) {
        Transform& t = rig->transform();
        t.SetPosition(target->transform().position());
        t.SetLocalRotation(target->transform().localRotation());
        if (auto* look = rig->GetComponent<MissionLook>()) look->UpdateOrignalRotation();
    }
    if (Camera* cam = mainCamera.get()) {
        if (auto* look = cam->GetComponent<MissionLook>()) look->SetOrignalRotation(target->transform().localEulerAngles().x);
    }
}

void GameController::EnemyKilled(BodyPart part, float distance) {
    // The subtraction is done in double and narrowed afterwards, which keeps short times exact
    // even late in a long session.
    kills.push_back({static_cast<float>(Time::timeAsDouble() - gameStartTime_), part, distance});
    enemiesKilled += 1;
    if (part == BodyPart::Head) {
        headShotKilled += 1;
    } else if (part == BodyPart::Lungs) {
        lungsShotKilled += 1;
    }
    if (gameUI) gameUI->ShowKill(enemiesKilled, enemies);
    // Extra targets must fall too: with enemies 2 and extraEnemies 1, the third kill ends the
    // mission. If headShot is 2 and only one kill was a head hit, that end is a loss.
    if (enemiesKilled >= enemies + extraEnemies) OnGameEnd(3, headShotKilled >= headShot && lungsShotKilled >= lungsShot);
}

void GameController::OnAlert(EnemyAlert type) {
    Alert.Raise(static_cast<int>(type));
    if (type == EnemyAlert::OnFire && !IsActionCameraPlaying()) {
        if (SoundController* s = SoundController::Instance()) s->OnFinalAction(true);
    }
}

// Counts as if the hit had already killed. With enemies 2, headShot 1 and one lung kill so far, a
// head hit gives true and a leg hit false.
bool GameController::IsActionCamera(BodyPart hitPart) const {
    const int heads = headShotKilled + (hitPart == BodyPart::Head ? 1 : 0);
    const int lungs = lungsShotKilled + (hitPart == BodyPart::Lungs ? 1 : 0);
    return heads >= headShot && lungs >= lungsShot && enemiesKilled + 1 >= enemies;
}

bool GameController::IsAim() const { return weaponSelector ? weaponSelector->IsAim() : false; }

bool GameController::IsEnemy() const { return weaponSelector ? weaponSelector->IsEnemy() : false; }

// Pass a real bool, because the float overload of the same name sets thermalTime instead. Without
// subscribers isThermal keeps its old value; otherwise it is stored before the event, so handlers
// read the new state.
void GameController::SetThermal(bool value) {
    if (thermal.Count() == 0) return;
    isThermal = value;
    thermal.Raise(value);
    // The thermal button shows whether the view is on, for every player, both ways.
    if (isGameStart_ && gameUI) gameUI->SetThermal(isThermal, 1.0f);
    if (SoundController* s = SoundController::Instance()) s->Scope(isThermal ? 2 : 3);
}

void GameController::OnStartGame() {
    isGameStart_ = true;
    gameStartTime_ = Time::timeAsDouble();
    if (gameUI) gameUI->SetScreen(ScreenName::HUD);
    SetRigActive(true);
    if (gameUI) gameUI->ShowKill(0, enemies);
    if (currentLevel) currentLevel->StartTimer();
    // Raised last, so handlers find the HUD shown, the rig active and the level timer started.
    OnMove.Raise(static_cast<int>(OnTraget::GameStart));
}

void GameController::OnGameEnd(float time, bool isWin) {
    if (isGameEnd_) return;
    if (SoundController* s = SoundController::Instance()) s->OnFinalAction(false);
    // Latched now, not when GameEnded runs: after a winning last kill, a loss requested during the
    // 3 s wait changes nothing.
    isGameEnd_ = true;
    IsGameWin = isWin;
    Invoke("GameEnded", time);
}

void GameController::GameEnded() {
    isEndShown_ = true;
    if (startCamera) startCamera->OnMissionEnd();
    if (gameUI) gameUI->SetScreen(ScreenName::End);
    SetRigActive(false);
}

// Tries the species' first entry in EnemyModels, then animalPrefabs, then a plain object. With two
// pre-placed deer and a deer prefab, the first two calls return the placed ones and the third
// builds from the prefab.
GameObject* GameController::GetModel(int id) {
    Transform* parent = currentLevel ? &currentLevel->transform() : nullptr;
    for (auto it = EnemyModels.begin(); it != EnemyModels.end(); ++it) {
        if (static_cast<int>(it->Type) != id) continue;
        GameObject* model = it->Mesh(parent);
        // A pre-placed model serves one animal; a template serves every animal of its species.
        if (!it->IsCreate) EnemyModels.erase(it);
        // The erase above invalidates the iterator, so the loop must leave here either way; a null
        // model goes on to the prefab.
        if (model) return model;
        break;
    }
    if (auto it = animalPrefabs.find(id); it != animalPrefabs.end() && it->second) {
        if (GameObject* made = GameObject::Instantiate(it->second, parent)) return made;
    }
    // The built-in species name stands in until the catalogue is loaded.
    std::string name = CardTypeName(id);
    if (Controller* c = Controller::Instance(); c && c->HasCatalogue()) name = c->GetCard(static_cast<CardType>(id)).Name;
    GameObject* plain = GameObject::Create(name, parent);
    plain->AddComponent<MissionAnimal>();
    return plain;
}

} // namespace qm
