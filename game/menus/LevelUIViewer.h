#pragma once
// One marker of the home screen's level path: it shows as selected on the selected level and
// as locked on every level beyond it.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class LevelUIViewer : public Component {
public:
    Ref<GameObject> Selected;  ///< shown on the selected level's marker
    Ref<GameObject> Locked;    ///< shown on markers beyond it
    int levelNumber = 1;       ///< the marker's level, from 1

    /// Sets the two markers from the selected level.
    void Start() override;
};

} // namespace qm
