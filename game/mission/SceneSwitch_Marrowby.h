#pragma once
// A scene utility: on its first frame it schedules the single-mode load of SceneName after
// TimeDelay seconds of game time (a splash that moves on by itself).

#include <string>

#include <engine/core/Component.h>

namespace qm {

class SceneSwitch_Marrowby : public Component {
public:
    int TimeDelay = 0;     ///< seconds before the load
    std::string SceneName; ///< the scene to load; one that is not a scene is logged, nothing loads

    /// True once the load was asked for.
    bool HasSwitched() const { return switched_; }

    /// Binds the delayed load.
    void Awake() override;
    /// Schedules the load.
    void Start() override;

private:
    bool switched_ = false;
};

} // namespace qm
