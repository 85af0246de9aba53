#pragma once
// The rifle in the player's hands: reads the virtual buttons each frame, moves the weapon
// between its hip, aim and lowered poses, drives both cameras' fields of view, decides when
// a shot may go, fires through the muzzle's ShotResolver, counts rounds, cycles the bolt,
// reloads, and hands the scope overlay to the HUD.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/WeaponType.h>

namespace qm {

class Animation;
class AudioClip;
class AudioSource;
class Camera;
class ShotResolver;
class camerarotate;
class playercontroller;
class weaponselector;
struct WeaponUpgrade;

class genericShooter : public Component {
public:
    WeaponType Type = WeaponType::Sniper_1; ///< which entry of the rig's weapon list this is
    glm::vec3 normalposition{0.f};   ///< local position at the hip
    glm::vec3 aimposition{0.f};      ///< local position while aiming
    glm::vec3 retractPos{0.f};       ///< local position while put away (grenade, melee)
    glm::vec3 normalRotation{0.f};   ///< local Euler degrees at the hip and while aiming
    float normalFOV = 65;            ///< main camera field of view when not aiming, degrees
    float weaponnormalFOV = 32;      ///< weapon camera field of view when not aiming, degrees
    float weaponaimFOV = 20;         ///< weapon camera field of view while aiming, degrees
    float speed = 1;                 ///< pose speed: metres per second; rotation blends at 3x per second
    Ref<AudioSource> myAudioSource;  ///< plays ready, reload, bolt and empty clicks
    Ref<AudioSource> fireAudioSource; ///< plays the shot
    std::shared_ptr<AudioClip> emptySound; ///< dry click
    std::shared_ptr<AudioClip> fireSound;  ///< the shot
    std::shared_ptr<AudioClip> readySound; ///< weapon raised
    std::shared_ptr<AudioClip> reloadSound; ///< reload and bolt cycle
    int projectilecount = 1;         ///< rays per shot
    float spreadNormal = 0.08f;      ///< spread from the hip
    float spreadAim = 0.02f;         ///< spread while aiming
    float force = 500;               ///< push on a hit physics body
    float damage = 50;               ///< damage per ray (the upgrade's Power at start)
    float range = 100;               ///< ray length, metres
    std::string fireAnim = "Fire";   ///< clip names on the weapon's Animation: shot
    std::string reloadAnim = "Reload"; ///< reload clip
    std::string readyAnim = "Ready"; ///< raise clip
    std::string nextFire = "Bolt";   ///< bolt-cycle clip
    std::string hideAnim = "PutAway"; ///< put-away clip
    float fireAnimSpeed = 1.1f;      ///< playback speed of the shot clip
    Prefab shell;                    ///< ejected case template (should remove itself)
    Ref<GameObject> shellPos;        ///< where cases appear
    float shellejectdelay = 0.2f;    ///< seconds from the shot to the case
    int ammo = 200;                  ///< rounds in reserve
    int currentammo = 20;            ///< rounds in the clip
    int clipSize = 20;               ///< clip capacity (the upgrade's ClipSize at start)
    float fireRate = 0.5f;           ///< minimum seconds between shots
    Ref<GameObject> muzzle;          ///< muzzle flash, shown 0.2 s per shot
    Ref<GameObject> muzzlesmoke;     ///< carries a particle system, one particle per shot
    Ref<GameObject> clipShell;       ///< the visible magazine, hidden in the first half of a reload
    Ref<Camera> weaponcamera;        ///< draws the weapon over the world
    Ref<GameObject> recoilCamera;    ///< the rig's pitch pivot
    float runXrotation = 20;         ///< lowered pose, local Euler x, degrees
    float runYrotation = 0;          ///< lowered pose, local Euler y, degrees
    glm::vec3 runposition{0.f};      ///< lowered pose, local position
    Ref<GameObject> grenadethrower;  ///< object of the grenade action (optional)
    Ref<GameObject> meleeweapon;     ///< object of the melee action (optional)
    Ref<GameObject> rayfirer;        ///< carries the ShotResolver; its pose is the muzzle line
    Ref<GameObject> player;          ///< the rig root (playercontroller, weaponselector)
    float InfraredTime = 20;         ///< thermal seconds of the weapon (the upgrade's at start)
    bool _ShootAfterZoom = true;     ///< shots and turning left/right allowed
    bool ShootAfterZoom = false;     ///< scoping in locks the trigger until the scope settles
    bool isCanvasScope = false;      ///< the scope is the HUD overlay; otherwise SetScope does nothing
    int scopeIndex = 0;              ///< which HUD scope overlay to show
    Ref<GameObject> actionCameraStart; ///< where the bullet camera's bullet starts
    std::uint32_t weaponLayers = 0;  ///< weapon camera culling mask when not scoped (set from the camera at start when 0)
    bool IsAim = false;              ///< the scope overlay is on

    /// Scope hand-off: shows or hides the HUD scope after a short delay; nothing when unchanged.
    void SetScope(bool active);
    /// Puts the weapon away (plays the put-away clip).
    void doRetract();

    /// Read-only views for the rig and tests.
    bool canaim() const { return canaim_; }          ///< aim pose allowed
    bool canfire() const { return canfire_; }        ///< trigger and crosshair allowed
    bool canreload() const { return canreload_; }    ///< reload allowed
    bool isreloading() const { return isreloading_; } ///< reload or bolt cycle running
    bool autoReload() const { return autoReload_; }  ///< a dry clip may reload by itself
    float inaccuracy() const { return inaccuracy_; } ///< current spread
    float nextField() const { return nextField_; }   ///< main camera field-of-view target
    float weaponnextfield() const { return weaponnextfield_; } ///< weapon camera target
    ShotResolver* weaponfirer() const { return weaponfirer_.get(); } ///< the muzzle's firer

    /// Lifecycle: finds the firer, rig, animation and pitch pivot; binds messages.
    void Awake() override;
    /// Loads the weapon data and raises the weapon.
    void Start() override;
    /// The frame steps: reload, fields of view, empty clip, trigger, pose.
    void Update() override;

private:
    void SetWeaponData();
    const WeaponUpgrade* SelectedUpgrade() const; // of the profile's rifle; null without a catalogue
    void onstart();
    void fire();
    void reload();
    void ShowAmmo();
    void ShowAIM(bool show);
    bool AnimPlaying() const;
    void PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
    void MoveToward(const glm::vec3& target, float step);
    void BeginReadyFire();
    void GrenadeOrMelee(GameObject* object, const char* message);
    bool BulletCameraPlaying() const;
    static void ReleaseButton(const char* name);

    float inaccuracy_ = 0.02f;
    float nextField_ = 65;
    float weaponnextfield_ = 32;
    float tempFireRate_ = 0;
    glm::vec3 wantedrotation_{0.f};
    bool canaim_ = true;
    bool canfire_ = true;
    bool canreload_ = true;
    bool retract_ = false;
    bool isreloading_ = false;
    bool autoReload_ = false;
    bool started_ = false;
    Ref<ShotResolver> weaponfirer_;
    Ref<playercontroller> playercontrol_;
    Ref<weaponselector> inventory_;
    Ref<camerarotate> cameracontroller_;
    Ref<Animation> myanimation_;
    Ref<Camera> mainCamera_;
};

} // namespace qm
