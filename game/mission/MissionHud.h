#pragma once
// The mission's view of its heads-up display: what the controller, the rifle, the animals and
// the cameras ask of it. The HUD (GameplayUI) implements it; the scene builder hands it to
// GameController::gameUI. A mission without a HUD skips these calls.

#include <string>

#include <engine/core/Component.h>

#include "BodyPart.h"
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
    /// Shows or hides scope overlay index as the rifle raises or lowers its scope.
    virtual void SetScope(int index, bool active) = 0;
    /// The animal under the crosshair: its name and distance in metres (0 clears the distance).
    virtual void SetEnemy(const std::string& name, float distance) = 0;
    /// Shows the banner of the zone a bullet hit.
    virtual void ShowHitEffect(BodyPart part) = 0;
    /// Drops the aim (a charging animal is upon the player).
    virtual void CancelAim() = 0;
    /// The mission's title and text, once the intro has typed them.
    virtual void ShowMission(const std::string& title, const std::string& detail) = 0;
};

} // namespace qm
