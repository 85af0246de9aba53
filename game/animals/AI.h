#pragma once
// An animal of a mission: walks its route on the navigation mesh, waits for its alert kind on
// the mission's alert relay, then flees along its escape path or charges the player. While
// alive it keeps its visible model tilted to the ground and draws a health bar once hurt.
// The level fills the route and reaction fields (the MissionAnimal part) when it places it.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <engine/render/Rect.h>
#include <game/mission/BodyPart.h>
#include <game/mission/MissionAnimal.h>

namespace qm {

class Animator;
class AudioClip;
class NavMeshAgent;
class Texture;

class AI : public MissionAnimal {
public:
    AI();

    std::string Name;                  ///< species name shown in the HUD under the aim
    float Value = 100;                 ///< health
    float MaxValue = 0;                ///< health at start (copied from Value on the first frame)
    int ActionID = 0;                  ///< which bullet-camera shot shows this animal
    float WalkSpeed = 1.5f;            ///< agent speed on its route, m/s
    float RunSpeed = 3.5f;             ///< agent speed fleeing or charging, m/s
    float AttackDistance = 5;          ///< stopping distance of a charge, metres
    std::shared_ptr<AudioClip> deathSound; ///< played on every hit and on death (optional)
    Ref<Animator> anim;                ///< found on the animal on its first frame
    Ref<NavMeshAgent> agent;           ///< found on the animal on its first frame
    bool IsAlert = false;              ///< it has reacted to its alert
    bool IsAlive = true;               ///< false from the lethal hit on
    float MaxGroudSlopLimit = 0;       ///< limit of the ground normal's x and z used for tilting
    float RayCastUpdateSeconds = 0.1f; ///< interval of ground probes, seconds
    std::uint32_t groundLayer = 1u;    ///< layers the ground probe hits
    int GroundTurningSpeed = 120;      ///< tilt speed factor (fraction per second)
    float RayCastUpdateTimer = 0;      ///< seconds since the last successful ground probe
    glm::vec3 SurfaceNormal{0.f};      ///< last accepted ground normal (zero: none yet)
    float stoppingDistance = 0;        ///< arrival distance of the current walk or run, metres
    Ref<GameObject> Model;             ///< the visible model that is tilted (default: first child)
    bool IsAttacking = false;          ///< the charge has reached its final approach
    bool UpdatingPosition = false;     ///< while true the destination follows the player rig
    Ref<GameObject> positionReference; ///< point above which the health bar is drawn
    glm::vec2 NameOffset{0.f};         ///< screen offset of the health bar, pixels
    glm::vec2 NameSize{15.f, 15.f};    ///< screen size of the health bar, pixels
    std::shared_ptr<Texture> FillBar;  ///< health bar fill image (nullptr: a solid fill)
    std::shared_ptr<Texture> BackBar;  ///< health bar back image (nullptr: a solid back)

    /// Sends the animal walking (speed == WalkSpeed) or running to target, arriving within
    /// distance metres; nothing while the agent or animator is disabled or off the mesh.
    void SetAgent(const glm::vec3& target, float speed, float distance);
    /// Whether the current walk or run has arrived (a complete path within stoppingDistance);
    /// true at once when the agent is disabled. Each read also tilts the model and refreshes a
    /// chase destination.
    bool IsReached();
    /// Straight-line distance to the agent's destination, metres; 0 when the agent is disabled.
    float Distance() const;
    /// Initial tilt of the model (Model defaults to the first child).
    void StartRotaton();
    /// Freezes (true) or unfreezes the animal for the bullet camera: agent and animator off.
    void OnActionCamera(bool active);
    /// Takes temp health; at 0 or below it dies, reports a target's kill and raises the death
    /// alerts. Ignored once dead. The hit position is not used.
    void Damage(float temp, const glm::vec3& hit, BodyPart part);

    /// The health bar's back rectangle for a screen point of positionReference (pixels,
    /// origin bottom left as the camera gives it) on a screen screenHeight pixels high.
    Rect BackBarRect(const glm::vec2& screen, float screenHeight) const;
    /// The fill over it: NameSize.x * Value / MaxValue wide, kept within [0, NameSize.x].
    Rect FillBarRect(const glm::vec2& screen, float screenHeight) const;

    /// Looks up the agent and animator, tilts the model, subscribes to the alerts and starts
    /// the walk of an animal that moves at once.
    void Start() override;
    /// Draws the health bar while hurt and alive and in front of the main camera.
    void OnGUI() override;
    /// Ends the subscriptions.
    void OnDestroy() override;

protected:
    /// The rotation that tilts the model onto the ground (probing it when due).
    glm::quat GroundRotation();

private:
    void OnAlert(int index);
    void OnTragetMove(int index);
    void Stand();
    Sequence Walk();
    Sequence Charge();
    Sequence Flight();
    glm::vec3 PlayerPosition() const;

    Subscription alertLink_;
    Subscription moveLink_;
};

} // namespace qm
