#pragma once
// The navigation system: owns the current navigation mesh and moves every enabled
// NavMeshAgent once per frame on game time, after the components' Update. The first agent or
// query in an engine adds one when none was added.

#include <vector>

#include <engine/core/System.h>

#include "NavMesh.h"

namespace qm {

class NavMeshAgent;

class Navigation : public System {
public:
    /// The navigation system of the current engine, added on first use.
    static Navigation& Get();

    /// The mesh agents walk on; build it when a map loads.
    NavMesh& navMesh() { return mesh_; }

    /// Moves the agents by the frame's game time.
    void Update() override;
    int Order() const override { return 5; }

    /// Registration, done by agents when they are enabled and disabled.
    void Add(NavMeshAgent* a);
    void Remove(NavMeshAgent* a);
    /// Agents moving now.
    std::size_t agentCount() const { return agents_.size(); }

private:
    NavMesh mesh_;
    std::vector<NavMeshAgent*> agents_;
};

} // namespace qm
