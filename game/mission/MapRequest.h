#pragma once
// On the menu's loading screen, beside its (disabled) Loading: when the screen opens it asks
// the scene handler for the selected ground's map, so that the handler's OnLoadLevel fires
// and the menu's listener enables the Loading, which loads the mission.
//
// When that map is loaded already, asking fires OnLoadLevel at once. When it is not, the
// map's single-mode load would unload the menu, this screen and the listener with it before
// anything could queue the mission; so the Loading is enabled straight away instead, and it
// queues the map and the mission together (OnLoadLevel still fires when the map is in).

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class Loading;

class MapRequest : public Component {
public:
    /// The screen's Loading; found on this object when not set.
    Ref<Loading> loading;

    /// True once this opening of the screen asked for the map.
    bool HasAsked() const { return asked_; }

    /// Each opening of the screen asks once, a frame later (the listener subscribes right
    /// after the screen is shown).
    void OnEnable() override;

private:
    Sequence Ask();
    bool asked_ = false;
};

} // namespace qm
