#pragma once
// A short cover shown while an advert loads: its object destroys itself 0.3 s (real time,
// so a paused game still loses it) after it is enabled.

#include <engine/core/Component.h>

namespace qm {

class DestroyAdsLoadPannel : public Component {
public:
    float delay = 0.3f; ///< seconds the cover stays

    /// Starts the countdown.
    void OnEnable() override;

private:
    Sequence DestroyLater();
};

} // namespace qm
