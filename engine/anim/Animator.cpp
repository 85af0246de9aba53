/*
 * Runs a state machine described by an AnimatorController, keeping the parameter values, clocks
 * and fade of this one player. The setters only store values; Advance tests them against the
 * transitions, lets Enter switch state, then steps the clocks, blends the current state with the
 * one fading out, and fires events last. Parameter values and state numbers are indexes into the
 * controller's lists, so a controller must be set before parameters can be written.
 */
#include "Animator.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include "AnimationClip.h"
#include "AnimationSystem.h"

namespace qm {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

Animator::~Animator() {
    // Still set after OnDisable, in which case this second removal finds nothing to erase. It is
    // null if the component was never enabled.
    if (system_) system_->Remove(this);
}

// Param reads this flag: its warning names the owning object only once the component is awake, and
// prints a question mark before that.
void Animator::Awake() { awake_ = true; }

void Animator::OnEnable() {
    system_ = &AnimationSystem::Get();
    system_->Add(this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(this);
}

// Everything tied to the old controller is dropped first, because the values and state numbers are
// indexes into its lists. Passing null leaves the animator without a state.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    warned_.clear();
    pose_.Reset();
    current_ = -1;
    previous_ = -1;
    if (!controller_) return;
    // Same order as the controller's parameters, so one index from FindParameter serves both
    // lists.
    for (auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    if (!controller_->states().empty()) Enter(controller_->defaultState(), 0.f, 0.0);
}

// Gives the parameter's index, or -1 when the name is unknown or has another type; setters then do
// nothing and getters return zero or false. The warning is logged once per name until the next
// SetController, so a call made every frame does not flood the log.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    bool ok = i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == type;
    if (!ok) {
        std::string key(name);
        if (warned_.insert(key).second) {
            std::string owner = awake_ ? gameObject().name() : std::string("?");
            Log::Warning("animator on '" + owner + "': no " + TypeName(type) + " parameter '" + key + "' (" + what + ")");
        }
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
        // All parameter types share one float list, so integers beyond 16777216 can lose their
        // exact value.
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(values_[static_cast<std::size_t>(i)])) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.f;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set across frames until a transition that tests it is taken or ResetTrigger clears it.
    if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 0.f;
}
bool Animator::GetTrigger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Trigger, "GetTrigger");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.f;
}

float Animator::StateLength(int state) const {
    auto& clip = controller_->states()[static_cast<std::size_t>(state)].clip;
    // A state without a clip lasts one second, so exit times still mean something.
    return clip && clip->length() > 0.f ? clip->length() : 1.f;
}

// Makes a state current, with an optional fade from the one before. Only two states are ever
// blended: entering during a fade drops the older outgoing state, and a fade of 0 drops any
// outgoing state at once. The state must be a valid index.
void Animator::Enter(int state, float fade, double startTime) {
    if (fade > 0.f && current_ >= 0) {
        previous_ = current_;
        previousTime_ = time_;
        fade_ = 0.f;
        fadeLength_ = fade;
    } else {
        previous_ = -1;
    }
    current_ = state;
    time_ = startTime;
    firstStep_ = true;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("animator: no state '" + std::string(state) + "' to play");
        return false;
    }
    // Turns a fraction into seconds: 0.5 in a state with a 2 s clip starts at 1 s.
    Enter(i, 0.f, static_cast<double>(normalizedTime) * StateLength(i));
    return true;
}

bool Animator::CrossFade(std::string_view state, float seconds) {
    int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("animator: no state '" + std::string(state) + "' to cross-fade to");
        return false;
    }
    Enter(i, seconds, 0.0);
    return true;
}

std::string Animator::currentStateName() const {
    if (!controller_ || current_ < 0) return {};
    return controller_->states()[static_cast<std::size_t>(current_)].name;
}

// The index test matters for an empty name, which would otherwise match when there is no current
// state.
bool Animator::IsInState(std::string_view state) const { return currentStateName() == state && current_ >= 0; }

float Animator::normalizedTime() const {
    if (!controller_ || current_ < 0) return 0.f;
    // Not wrapped: a looping 2 s clip that has played for 5 s reads 2.5.
    return static_cast<float>(time_ / StateLength(current_));
}

// All conditions must hold, so an empty list passes, which lets a transition depend on its exit
// time alone. A condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        auto& p = controller_->parameters()[static_cast<std::size_t>(i)];
        float v = values_[static_cast<std::size_t>(i)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v != 0.f; break;
        case AnimatorConditionMode::IfNot: ok = v == 0.f; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        case AnimatorConditionMode::Equals:
            // Integers are compared after rounding, since both sides are stored as floats.
            ok = p.type == AnimatorParameterType::Int ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = p.type == AnimatorParameterType::Int ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    // Covers a controller that had no states yet when it was set.
    if (current_ < 0) Enter(controller_->defaultState(), 0.f, 0.0);

    // One transition a frame: any-state transitions first, then the current state's own.
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : controller_->transitions()) {
        // A source of -1 marks an any-state transition. The first one in list order whose
        // conditions hold wins.
        if (t.from != -1) continue;
        // Without this a condition that stays true, such as a bool, would restart the state every
        // frame.
        if (t.to == current_ && !t.canTransitionToSelf) continue;
        if (t.conditions.empty()) continue; // would fire every frame
        if (ConditionsHold(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (t.from != current_) continue;
            // With neither an exit time nor a condition it would leave the state on its first
            // step, so it is never taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            // Exit time is a fraction of the state's length: 0.75 of a 2 s clip is reached at 1.5
            // s. As the time does not wrap, it stays reached on later loops.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (ConditionsHold(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken) {
        // Uses up only the triggers this transition tested; others stay set for a later frame.
        for (const AnimatorCondition& c : taken->conditions) {
            int i = controller_->FindParameter(c.parameter);
            if (i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<std::size_t>(i)] = 0.f;
            }
        }
        Enter(taken->to, taken->duration, 0.0);
    }

    // Looked up after the switch, so a newly entered state already advances by this frame's step.
    const AnimatorState& state = controller_->states()[static_cast<std::size_t>(current_)];
    double step = static_cast<double>(dt) * speed_ * state.speed;
    double from = time_;
    time_ += step;
    bool first = firstStep_;
    firstStep_ = false;

    std::vector<detail::ClipLayer> layers;
    float w = 1.f;
    if (previous_ >= 0) {
        // The absolute value lets a fade progress during reverse playback. The animator's speed
        // scales it, so at speed 2 a 0.3 s fade takes 0.15 s, and at speed 0 it stands still.
        fade_ += dt * std::fabs(speed_);
        w = fadeLength_ > 0.f ? std::min(1.f, fade_ / fadeLength_) : 1.f;
        const AnimatorState& prev = controller_->states()[static_cast<std::size_t>(previous_)];
        previousTime_ += static_cast<double>(dt) * speed_ * prev.speed;
        // The outgoing state keeps moving while it fades, and the two weights add up to 1: 0.06 s
        // into a 0.3 s fade it has 0.8 and the new state 0.2.
        if (w < 1.f && prev.clip) layers.push_back({prev.clip.get(), detail::WrapClipTime(*prev.clip, previousTime_), 1.f - w});
        if (w >= 1.f) previous_ = -1;
    }
    if (state.clip) layers.push_back({state.clip.get(), detail::WrapClipTime(*state.clip, time_), w});
    pose_.Apply(gameObject(), layers);

    // Only the current state's events fire, not those of the state fading out. A called method may
    // switch state, so the check passed along compares against the state number saved beforehand.
    if (state.clip) {
        int entered = current_;
        detail::FireClipEvents(*state.clip, from, time_, first, gameObject(),
                               [this, entered] { return isActiveAndEnabled() && current_ == entered; });
    }
}

} // namespace qm
