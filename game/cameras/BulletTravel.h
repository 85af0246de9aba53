#pragma once
// The decisive bullet's flight: it creeps for a second, then eases toward a cruising speed
// (faster far from the target, slower near it; long shots fly proportionally faster) with the
// camera rig riding on it. Near the target the rig is left behind; at the shot style's
// distance the bullet counts as arrived: the damage lands, blood shows, the game dips into
// slow motion (on real frame time) and the screen fades into the won mission.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Animator;
class AudioClip;
class AudioSource;

class BulletTravel : public Component {
public:
    /// One shot style: how the rig's animation ends.
    struct ActionData {
        std::string Name;       ///< label of the style
        float Distance = 0;     ///< the bullet counts as arrived this close to the hit point, metres
        float MaskDistance = 0; ///< below this distance the rig stops riding on the bullet, metres
    };

    std::vector<ActionData> actions;   ///< the shot styles, indexed by the animal's ActionID (wrapped)
    float fromDistance = 0;            ///< current distance from the bullet to the hit point, metres
    float BulletSpeed = 10;            ///< current speed, metres per second
    Ref<GameObject> blood;             ///< blood effect placed at the hit point
    Ref<Animator> cameraAnimator;      ///< the rig's animator; its parent is the rig riding on the bullet
    Ref<GameObject> bulletModel;       ///< the visible bullet; its first child spins
    std::shared_ptr<AudioClip> fire;   ///< release sound
    std::shared_ptr<AudioClip> hit;    ///< impact sound
    std::shared_ptr<AudioClip> trail;  ///< flight sound
    float tempDelay = 0;               ///< game time until which the speed is held, seconds
    float maxSpeed = 5;                ///< cruising speed far from the target, metres per second
    float minSpeed = 5;                ///< cruising speed near the target, metres per second
    float speedChangeDistance = 10;    ///< below this distance minSpeed applies, metres
    float tempSpeed = 0;               ///< speed the bullet eases toward
    glm::vec3 hitPoint{0.f};           ///< where the bullet goes, world metres
    Ref<AudioSource> audioSource;      ///< on the bullet
    int tempActionId = 0;              ///< the shot style in use (as the animal gave it)
    bool isTrigger = false;            ///< the bullet has arrived
    float actionDistance = 0;          ///< the style's Distance
    float maskDistance = 0;            ///< the style's MaskDistance
    bool IsCameraSwitch = false;       ///< the rig has been left behind

    /// The style entry for an animal's ActionID: wrapped into the list, negatives too.
    static std::size_t StyleIndex(int actionId, std::size_t count);
    /// True while the slow-motion dip runs.
    bool IsSlowMotion() const { return slowMotion_; }

    /// Finds the audio source on the bullet.
    void Awake() override;
    /// The bullet was released: sets up the flight toward the decisive hit zone.
    void OnEnable() override;
    /// Arrival check, the rig hand-off, the flight and the spin.
    void Update() override;

private:
    void Begin();
    void Impact();
    Sequence ImpactEnd();
    Sequence SlowMotion();
    void EndMission();
    bool slowMotion_ = false;
    float baseMaxSpeed_ = -1, baseMinSpeed_ = -1;
};

} // namespace qm
