#pragma once
// Global services the mission controller calls that register themselves later: the sound
// player and the bullet camera. A hook left empty is skipped.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace qm {

class BodyComponent;

struct MissionHooks {
    /// Plays the music of a hunting ground (ground index + 1).
    std::function<void(int)> playMusic;
    /// Plays a scope sound by index (2 thermal on, 3 thermal off).
    std::function<void(int)> scope;
    /// Starts or stops the tension sound of the final action.
    std::function<void(bool)> onFinalAction;
    /// True while the bullet camera is playing.
    std::function<bool()> actionCameraPlaying;
    /// Shows or hides the HUD's scope overlay by index.
    std::function<void(int, bool)> setScope;
    /// Arms the bullet camera with a decisive shot: the zone, the weapon damage, the hit point.
    std::function<void(BodyComponent&, float, const glm::vec3&)> armActionCamera;
    /// Shows the HUD's banner for the zone hit (a BodyPart value).
    std::function<void(int)> showHitEffect;
    /// Lowers the player's scope (a charging animal's final approach).
    std::function<void()> cancelAim;
    /// Shows the name and distance (metres, 0 clears) of the animal under the crosshair.
    std::function<void(const std::string&, float)> setEnemy;
    /// Starts the scope's automatic zoom toward a distance in metres.
    std::function<void(float)> autoZoomIn;
};

} // namespace qm
