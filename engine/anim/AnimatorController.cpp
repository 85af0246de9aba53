/*
 * Stores the graph as flat vectors that are only appended to, or overwritten in place, so an index
 * handed out stays good. Transitions keep state indices rather than names, which means both states
 * must be added before a transition can join them. The setters on a transition return the object
 * itself, so they chain onto the reference that the Add calls return.
 */
#include "AnimatorController.h"

#include <engine/core/Log.h>

namespace qm {

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter, float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // A negative time becomes 0, while values above 1 are kept: 2.5 stays 2.5.
    exitTime = normalizedTime < 0.f ? 0.f : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds < 0.f ? 0.f : seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool on) {
    canTransitionToSelf = on;
    return *this;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // The lookup has to come before the next line, which moves the name away.
    int i = FindParameter(name);
    // A trigger starts unset whatever default was passed.
    AnimatorParameter p{std::move(name), type, type == AnimatorParameterType::Trigger ? 0.f : defaultValue};
    if (i >= 0) {
        // Replacing in place keeps the parameter's index and those of its neighbours.
        parameters_[static_cast<std::size_t>(i)] = std::move(p);
    } else {
        parameters_.push_back(std::move(p));
    }
}

// Duplicate names are not refused here; FindState returns the first match, so a later twin is
// reachable only by index.
int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    int i = FindState(name);
    if (i < 0) {
        Log::Error("animator controller: no state '" + std::string(name) + "'");
        return false;
    }
    default_ = i;
    return true;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to, float duration) {
    int a = FindState(from), b = FindState(to);
    if (a < 0 || b < 0) {
        Log::Error("animator controller: transition between unknown states '" + std::string(from) + "' and '" +
                   std::string(to) + "'");
        // Wiping the dummy drops whatever an earlier failed call chained onto it. It never enters
        // transitions_, so settings chained onto it have no effect on the graph.
        dummy_ = AnimatorTransition{};
        return dummy_;
    }
    AnimatorTransition t;
    t.from = a;
    t.to = b;
    t.duration = duration < 0.f ? 0.f : duration;
    transitions_.push_back(t);
    // The reference points into the vector, and the next added transition may reallocate it, so
    // finish the chain before adding another.
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to, float duration) {
    int b = FindState(to);
    if (b < 0) {
        Log::Error("animator controller: transition to unknown state '" + std::string(to) + "'");
        dummy_ = AnimatorTransition{};
        return dummy_;
    }
    AnimatorTransition t;
    t.from = -1;
    t.to = b;
    t.duration = duration < 0.f ? 0.f : duration;
    transitions_.push_back(t);
    return transitions_.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace qm
