#pragma once
// The hunter's body at the firing position: sidesteps with "Left" and "Right", the thermal
// button, the automatic turn toward the next target after a shot, gravity and view height,
// death, and general walking controls that act only where a scene gives their inputs.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/mission/MissionRig.h>

namespace qm {

class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class Text;
class genericShooter;

class playercontroller : public MissionRig {
public:
    Ref<GameObject> mycamera;        ///< view transform whose local height is managed
    float hitpoints = 1000;          ///< health; never ends the mission by itself
    Ref<GameObject> deathEffect;     ///< shown when the player dies
    Ref<GameObject> recoilCamera;    ///< the pitch pivot
    float gravity = 20;              ///< downward acceleration, m/s^2
    float camerahighposition = 1.75f; ///< standing local height of mycamera, metres
    float cameralowposition = 0.9f;  ///< crouching local height of mycamera, metres
    bool running = false;            ///< moving fast (sidestepping): the rifle lowers
    Ref<GameObject> weaponroot;      ///< carries the weapon animator
    Ref<GameObject> head;            ///< carries the head animator
    Ref<Animator> headanimator;      ///< gets "Fire", "Death", "speed", "grounded", "Gun"
    float leftLength = 2;            ///< distance of the left end point, metres
    float rightLength = 2;           ///< distance of the right end point, metres
    float positionSpeed = 2;         ///< sidestep speed, m/s
    float dampTime = 2;              ///< damping of the animators' "speed"
    // Walking controls (inputs no mission HUD offers).
    float normalspeed = 4;           ///< walking speed, m/s
    float runspeed = 8;              ///< running speed, m/s
    float crouchspeed = 1;           ///< crouching speed, m/s
    float normalHeight = 2;          ///< standing capsule height, metres
    float crouchHeight = 1;          ///< crouching capsule height, metres
    float jumpHeight = 2;            ///< vertical speed of a jump, m/s
    float jumpinterval = 1.5f;       ///< seconds between jumps
    float falltreshold = 2;          ///< seconds in the air before a landing hurts
    float falldamage = 10;           ///< damage per second of fall (doubled)
    std::uint32_t mask = 0xFFFFFFFFu; ///< layers that block standing up from a crouch
    bool IsShield = false;           ///< Damage does not subtract
    Ref<AudioSource> footsource;     ///< plays hurt sounds (optional)
    std::vector<std::shared_ptr<AudioClip>> hurtsounds; ///< hurt sounds (optional)
    std::shared_ptr<AudioClip> walkloop;   ///< looping footsteps while walking (optional)
    std::shared_ptr<AudioClip> runloop;    ///< looping footsteps while running (optional)
    std::shared_ptr<AudioClip> crouchloop; ///< looping footsteps while crouching (optional)
    std::shared_ptr<AudioClip> climbloop;  ///< looping sound while climbing (optional)
    std::shared_ptr<AudioClip> landsound;  ///< landing sound, at most every 0.8 s (optional)
    float climbspeed = 2;            ///< ladder climbing speed, m/s
    Ref<Text> healthtext;            ///< health percentage text (optional)

    /// The player is killed: weapon away, death trigger, mission lost after 0.75 s.
    void OnDeath() override;
    /// After 2 s turns the rig and the view toward target, unless "Aim" is then held.
    void LookOnce(Ref<GameObject> target);
    /// Subtracts d from hitpoints (unless shielded) with a hurt sound.
    void Damage(float d);

    /// Read-only views for tests and the HUD.
    bool isLeftMove() const { return isLeftMove_; }   ///< moving toward the left end
    bool isRightMove() const { return isRightMove_; } ///< moving toward the right end
    glm::vec3 positionLeft() const { return positionLeft_; }   ///< left end point
    glm::vec3 positionRight() const { return positionRight_; } ///< right end point
    bool crouching() const { return crouching_; }     ///< the crouch is on
    glm::vec3 velocity() const { return velocity_; }  ///< capsule velocity, m/s

    /// A ladder's trigger volume (an object tagged "Ladder") was entered or left.
    void OnTriggerEnter(Component& other) override;
    void OnTriggerExit(Component& other) override;
    /// On a ladder.
    bool onLadder() const { return ladder_; }

    /// Lifecycle: finds the capsule, the head animator and the rifle.
    void Awake() override;
    /// Takes the sidestep end points from the position at start.
    void Start() override;
    /// Sidestep, thermal, walking controls, gravity, view height, animators.
    void Update() override;

private:
    Sequence LookOnceSeq(Ref<GameObject> target);
    void Sidestep(float dt, float now);
    void Walking(float dt, float now);
    void Move(const glm::vec3& motion);
    bool Grounded() const;
    void SetAnimators(float speedValue, float dt);
    void Footsteps(float currentSpeed, float now);

    glm::vec3 positionLeft_{0.f};
    glm::vec3 positionRight_{0.f};
    bool isLeftMove_ = false;
    bool isRightMove_ = false;
    bool tempLeft_ = false;
    bool tempRight_ = false;
    float tempTime_ = 0;
    glm::vec3 velocity_{0.f};
    bool crouching_ = false;
    float nextJump_ = 0;
    float airTime_ = 0;
    bool wasGrounded_ = true;
    float startHitpoints_ = 1000;
    int lastHurt_ = -1;
    float animSpeed_ = 0;
    Ref<CharacterController> capsule_;
    bool ladder_ = false;
    float nextLand_ = 0;
};

} // namespace qm
