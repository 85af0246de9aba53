#pragma once
// The home screen's hint that a daily claim waits: shows its marker while the day's gate is
// open (the calendar can be claimed and the wheel has its free spin), looked at each time
// it shows and once a second after.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class DailyGateMarker : public Component {
public:
    Ref<GameObject> marker; ///< shown while a claim waits

    /// Binds the look.
    void Awake() override;
    /// Looks now and once a second.
    void OnEnable() override;
    /// Stops looking.
    void OnDisable() override;

private:
    void Look();
};

} // namespace qm
