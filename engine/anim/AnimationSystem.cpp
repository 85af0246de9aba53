#include "AnimationSystem.h"

#include <algorithm>

#include <engine/core/Engine.h>
#include <engine/core/Time.h>

#include "Animation.h"
#include "Animator.h"

namespace qm {

AnimationSystem& AnimationSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.FindSystem<AnimationSystem>()) return *s;
    return *e.Own<AnimationSystem>();
}

void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) { std::erase(animators_, a); }
void AnimationSystem::Add(Animation* a) {
    if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) animations_.push_back(a);
}
void AnimationSystem::Remove(Animation* a) { std::erase(animations_, a); }

void AnimationSystem::Update() {
    float dt = Time::deltaTime();
    // Snapshots: events may enable or disable players. Destruction waits for the frame's
    // end, so a player removed during the walk is still safe to test.
    auto animators = animators_;
    for (Animator* a : animators) {
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) a->Advance(dt);
    }
    auto animations = animations_;
    for (Animation* a : animations) {
        if (std::find(animations_.begin(), animations_.end(), a) != animations_.end()) a->Advance(dt);
    }
}

} // namespace qm
