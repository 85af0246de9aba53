/*
 * Turns an animator trigger into a scale pulse: Animation builds the state graph, and LateUpdate
 * reads the playing state's progress and sets the scale from it.
 */
#include "TriggerPulse.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>

namespace qm {

std::shared_ptr<AnimatorController> TriggerPulse::Animation(const std::string& trigger) {
    static std::map<std::string, std::shared_ptr<AnimatorController>> graphs;
    // One graph is kept for each trigger name and shared by all who ask for it, so changing a
    // returned graph affects them all.
    auto& c = graphs[trigger];
    if (c) return c;
    c = std::make_shared<AnimatorController>();
    c->AddParameter(trigger, AnimatorParameterType::Trigger);
    c->AddState("Idle", nullptr);
    c->AddState("Pulse", std::make_shared<AnimationClip>("Pulse", kSeconds, false));
    c->AddAnyStateTransition("Pulse", 0.f).When(AnimatorConditionMode::If, trigger).CanTransitionToSelf(true);
    c->AddTransition("Pulse", "Idle", 0.f).ExitTime(1.f);
    return c;
}

void TriggerPulse::Awake() { animator_ = GetComponent<Animator>(); }

void TriggerPulse::LateUpdate() {
    const Animator* a = animator_.get();
    if (!a) return;
    float s = 1.f;
    // The sine is 0 at both ends and 1 halfway, so a swell of 0.18 goes from 1 to 1.18 and back
    // without a jump.
    if (a->IsInState("Pulse")) s = 1.f + swell * std::sin(3.14159265f * std::clamp(a->normalizedTime(), 0.f, 1.f));
    transform().SetLocalScale({s, s, 1.f});
}

} // namespace qm
