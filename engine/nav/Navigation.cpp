/*
 * Keeps a list of distinct agent pointers, which it does not own, and advances the registered ones
 * by the frame's time.
 */
#include "Navigation.h"

#include <algorithm>

#include <engine/core/Engine.h>
#include <engine/core/Time.h>

#include "NavMeshAgent.h"

namespace qm {

Navigation& Navigation::Get() {
    Engine& e = Engine::Current();
    if (auto* n = e.FindSystem<Navigation>()) return *n;
    return *e.Own<Navigation>();
}

void Navigation::Add(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void Navigation::Remove(NavMeshAgent* a) { std::erase(agents_, a); }

void Navigation::Update() {
    float dt = Time::deltaTime();
    auto agents = agents_; // an agent may be disabled while others move
    for (NavMeshAgent* a : agents) {
        // Checked against the live list before the call, since an agent that left during this pass
        // may be destroyed; one added meanwhile waits for the next Update.
        if (std::find(agents_.begin(), agents_.end(), a) != agents_.end()) a->Advance(dt);
    }
}

} // namespace qm
