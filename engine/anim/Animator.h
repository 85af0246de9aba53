#pragma once
// Plays an AnimatorController's state graph on this object and its parts: float, int, bool
// and trigger parameters steer the transitions; states cross-fade; clip events call bound
// methods on this object's components exactly once per pass of their time, however fast the
// clip plays or however long the frame. A trigger stays set until a transition uses it or
// ResetTrigger clears it. A disabled animator holds its pose and its clock.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Component.h>

#include "AnimatorController.h"
#include "detail/ClipPlayback.h"

namespace qm {

class AnimationSystem;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> controller) { SetController(std::move(controller)); }
    /// Leaves the system it registered with.
    ~Animator() override;

    /// The state graph; setting one resets parameters to its defaults and enters its default state.
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Parameters by name; an unknown name or a wrong type is logged once and ignored.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger: it is consumed by the next transition that tests it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True while the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;

    /// Playback speed multiplier (1 normal, 0 frozen).
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    /// Jumps into a state at a normalized time (0..1 of its clip), without a blend.
    bool Play(std::string_view state, float normalizedTime = 0.f);
    /// Blends into a state over `seconds`.
    bool CrossFade(std::string_view state, float seconds);
    /// The state playing (the destination while blending); empty without a controller.
    std::string currentStateName() const;
    /// True when the current (destination) state has that name.
    bool IsInState(std::string_view state) const;
    /// Passes of the current state's clip so far (1.5 = half way through the second pass).
    float normalizedTime() const;
    /// True while a cross-fade is running.
    bool isInTransition() const { return previous_ >= 0; }

    /// Steps the graph by `dt` seconds of game time; the animation system calls this.
    void Advance(float dt);

    /// Lifecycle: marks the component attached (for log lines).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(int state, float fade, double startTime);
    float StateLength(int state) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> values_;
    mutable std::set<std::string, std::less<>> warned_;
    float speed_ = 1.f;
    int current_ = -1;
    double time_ = 0;    // seconds of clip time since the state was entered
    bool firstStep_ = true;
    int previous_ = -1;  // the state being faded out, or -1
    double previousTime_ = 0;
    float fade_ = 0, fadeLength_ = 0;
    detail::PoseTarget pose_;
    AnimationSystem* system_ = nullptr;
    bool awake_ = false;
};

} // namespace qm
