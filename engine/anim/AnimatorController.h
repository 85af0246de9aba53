#pragma once
// The state graph an Animator runs: parameters with defaults, states that play clips, and
// transitions between them (from a state or from any state) guarded by conditions on the
// parameters and optionally by an exit time. Built in code and shared between animators.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Speed", AnimatorParameterType::Float);
//   c->AddState("Idle", idleClip);
//   c->AddState("Walk", walkClip);
//   c->AddTransition("Idle", "Walk", 0.2f).When(AnimatorConditionMode::Greater, "Speed", 0.5f);

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode {
    If,       ///< bool true, or trigger set
    IfNot,    ///< bool false
    Greater,  ///< float or int above the threshold
    Less,     ///< float or int below the threshold
    Equals,   ///< int equal to the threshold
    NotEqual, ///< int different from the threshold
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; ///< as float; ints and bools (0/1) too
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; ///< may be empty (a state that only waits)
    float speed = 1;                     ///< multiplies the animator's speed
};

class AnimatorTransition {
public:
    /// Adds a condition; all conditions must hold.
    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.f);
    /// Only once the source state's normalized time (1 = one pass of its clip) reaches `t`.
    AnimatorTransition& ExitTime(float normalizedTime);
    /// Cross-fade length, seconds.
    AnimatorTransition& Duration(float seconds);
    /// Any-state transitions only: whether it may fire while already in its destination.
    AnimatorTransition& CanTransitionToSelf(bool on);

    int from = -1; ///< source state index, -1 for any state
    int to = 0;    ///< destination state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.25f;
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    /// Clips by the names a controller file uses.
    using ClipLibrary = std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>;

    /// Reads a controller from XML:
    ///   <AnimatorController default="Idle">
    ///     <Parameter name="Speed" type="Float|Int|Bool|Trigger" default="0"/>
    ///     <State name="Walk" clip="walk" speed="1"/>
    ///     <Transition from="Idle" to="Walk" duration="0.2" exitTime="0.9">
    ///       <Condition mode="If|IfNot|Greater|Less|Equals|NotEqual" parameter="Speed" threshold="0.5"/>
    ///     </Transition>
    ///     <AnyStateTransition to="Die" duration="0" canTransitionToSelf="false">...</AnyStateTransition>
    ///   </AnimatorController>
    /// Returns nullptr and logs the reason on any error (bad XML, unknown clip, state,
    /// parameter, type or mode); a state without a clip attribute plays nothing.
    static std::shared_ptr<AnimatorController> FromXml(std::string_view xml, const ClipLibrary& clips);

    /// Declares a parameter; a second declaration of a name replaces the first.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
    /// Adds a state; the first state added is the default one. Returns its index.
    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.f);
    /// Makes a state the one entered on start.
    bool SetDefaultState(std::string_view name);
    /// Adds a transition between two states by name; logs and returns a dummy on unknown names.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to, float duration = 0.25f);
    /// Adds a transition taken from whatever state is playing.
    AnimatorTransition& AddAnyStateTransition(std::string_view to, float duration = 0.25f);

    /// Index of a state by name, or -1.
    int FindState(std::string_view name) const;
    /// Index of a parameter by name, or -1.
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return default_; }

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    AnimatorTransition dummy_;
    int default_ = 0;
};

} // namespace qm
