#pragma once
// The per-mission hub: picks the level from the player's selection, places the player and the
// animals, keeps the kill counts, decides the win, relays alerts to every animal, holds the
// thermal-view state and ends the mission. Mission components reach it through Instance();
// the scene builder fills its service fields once, when the scene is made (see Wire).

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/CardType.h>

#include <map>

#include "AnimalModel.h"
#include "BodyPart.h"
#include "EnemyAlert.h"
#include "LevelManager.h"
#include "MissionBulletCamera.h"
#include "MissionGround.h"
#include "MissionHud.h"
#include "MissionIntroCamera.h"
#include "MissionRig.h"
#include "MissionTimer.h"
#include "MissionWeaponSelector.h"
#include "MissionZoom.h"

namespace qm {

class Camera;

class GameController : public Component {
public:
    /// One game mode of the mission scene: its root object and its levels in play order.
    struct Mode {
        std::string Name;                    ///< label of the mode
        Ref<GameObject> Object;              ///< the object holding the mode's levels
        std::vector<Ref<LevelManager>> Levels; ///< levels in play order

        /// The level at index, wrapped into the list (negative indexes too); null when empty.
        LevelManager* getLevel(int index) const;
    };

    std::vector<Mode> modes;             ///< set by the scene: one entry per game mode
    std::vector<AnimalModel> EnemyModels; ///< set by the scene: animal models per species
    Event<int> Alert;                    ///< alert relay (EnemyAlert values); animals subscribe
    Event<int> OnMove;                   ///< raised with OnTraget::GameStart when the game starts
    std::vector<Ref<GameObject>> enemyObjs; ///< the required target animals placed
    int enemies = 1;                     ///< required (non-extra) targets
    int enemiesKilled = 0;               ///< targets killed, extra ones included
    int headShot = 0;                    ///< head kills required
    int headShotKilled = 0;              ///< kills made by a head hit
    int lungsShot = 0;                   ///< lung kills required
    int lungsShotKilled = 0;             ///< kills made by a lung hit
    bool IsGameWin = false;              ///< the result, set when the mission ends
    int extraEnemies = 0;                ///< extra targets
    Ref<LevelManager> currentLevel;      ///< the level being played

    /// One kill of a target, as the mission saw it.
    struct Kill {
        float time = 0;                  ///< game seconds since the game phase began
        BodyPart part = BodyPart::Main;  ///< the zone of the killing hit
        float distance = 0;              ///< metres from the view to the animal
    };
    std::vector<Kill> kills;             ///< the mission's kills in order

    // The mission's services, filled once by the scene builder (Wire) and constant after.
    // An optional service left empty is skipped where it is called.
    Ref<MissionWeaponSelector> weaponSelector; ///< required: the weapon selector of the rig
    Ref<MissionRig> playerController;    ///< required: the player rig
    Ref<Camera> mainCamera;              ///< required: the player's view camera
    Ref<MissionHud> gameUI;              ///< the HUD
    Ref<MissionIntroCamera> startCamera; ///< the intro camera (without one the game starts at once)
    Ref<MissionTimer> timer;             ///< the mission timer (without one no level is timed)
    Ref<MissionZoom> slider;             ///< the scope's zoom dial (without one no automatic zoom)
    Ref<MissionBulletCamera> actionCamera; ///< the bullet camera (without one decisive shots land at once)
    Ref<MissionGround> ground;           ///< the map's terrain, told where the player stands (optional)
    std::map<int, Prefab> animalPrefabs; ///< builders of animals by species, for species without a scene model

    /// The services a mission scene hands its controller.
    struct Services {
        MissionWeaponSelector* weaponSelector = nullptr; ///< required
        MissionRig* playerController = nullptr;          ///< required
        Camera* mainCamera = nullptr;                    ///< required
        MissionHud* gameUI = nullptr;                    ///< optional
        MissionIntroCamera* startCamera = nullptr;       ///< optional
        MissionTimer* timer = nullptr;                   ///< optional
        MissionZoom* slider = nullptr;                   ///< optional
        MissionBulletCamera* actionCamera = nullptr;     ///< optional
        MissionGround* ground = nullptr;                 ///< optional
    };
    /// Takes the scene's services; returns the name of the first required one missing (empty
    /// when the mission can be played). The scene builder calls it once.
    std::string Wire(const Services& services);

    float zoomValue = 25;                ///< the scope's target field of view, degrees
    bool isThermal = false;              ///< thermal view is on
    float thermalTime = 5;               ///< thermal view is offered while above 0, seconds

    /// The thermal-view switch; view effects and night-vision parts subscribe while enabled.
    static inline Event<bool> thermal;

    /// The registered controller, else the first active one loaded, else nullptr. Never
    /// creates one.
    static GameController* Instance();

    /// The mission has ended (later end requests are ignored).
    bool IsGameEnd() const { return isGameEnd_; }
    /// The end panel is up: the mission is over and nothing more happens in it.
    bool IsEndShown() const { return isEndShown_; }
    /// The game phase (after the intro) has begun.
    bool IsGameStart() const { return isGameStart_; }

    /// Counts a killed target by the hit zone that killed it; ends the mission 3 s after the
    /// last target, won when the head and lung quotas are met.
    /// distance (metres from the view) goes into kills.
    void EnemyKilled(BodyPart part, float distance = 0.f);
    /// Raises Alert; a shot outside the bullet camera also starts the tension sound.
    void OnAlert(EnemyAlert type);
    /// Whether a kill by a hit on hitPart would complete the mission with every quota met.
    bool IsActionCamera(BodyPart hitPart) const;
    /// 1 while the head quota is open, else 0.
    int CurrentHitIndex() const { return headShotKilled < headShot ? 1 : 0; }
    /// True while a head or lung quota is open.
    bool IsNightVision() const { return headShotKilled < headShot || lungsShotKilled < lungsShot; }
    /// True while the bullet camera plays (false without one).
    bool IsActionCameraPlaying() const;
    /// The same for the mission in play (false outside a mission).
    static bool ActionCameraPlaying();
    /// The scope is raised (false without a weapon selector).
    bool IsAim() const;
    /// An animal is under the aim (false without a weapon selector).
    bool IsEnemy() const;
    /// Switches thermal view; ignored while nothing subscribes to thermal.
    void SetThermal(bool value);
    /// Sets how long thermal view is offered (the weapon's infrared time), seconds.
    void SetThermal(float max) { thermalTime = max; }
    /// Begins the game phase (the intro's play button).
    void OnStartGame();
    /// Ends the mission after time seconds of game time; the first request decides.
    void OnGameEnd(float time, bool isWin);
    /// The animal for species id: a scene model, the species' builder, or a plain object
    /// named after the species.
    GameObject* GetModel(int id);
    /// Places the player rig at target (position, local rotation) and resets the look.
    void SetPlayerPosition(GameObject* target);

    /// Registers the instance and picks and activates the level.
    void Awake() override;
    /// The intro: places the player and the animals and starts the intro camera.
    void Start() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    void GameEnded();
    void SetRigActive(bool active);

    bool isGameEnd_ = false;
    bool isGameStart_ = false;
    bool isEndShown_ = false;
    double gameStartTime_ = 0;
};

} // namespace qm
