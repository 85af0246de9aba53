#pragma once
// What the mission controller asks of the heads-up display. The HUD component derives from
// this and registers itself as GameController::gameUI when it is created.

#include <engine/core/Component.h>

#include "ScreenName.h"

namespace qm {

class MissionHud : public Component {
public:
    /// Shows exactly the panel named.
    virtual void SetScreen(ScreenName screen) = 0;
    /// Shows the kill counter as killed of total (killed may exceed total with extra targets).
    virtual void ShowKill(int killed, int total) = 0;
    /// Shows the thermal indicator on or off with a fill of 0..1.
    virtual void SetThermal(bool on, float fill) = 0;
};

} // namespace qm
