#pragma once
// Global services the mission controller calls that register themselves later: the sound
// player and the bullet camera. A hook left empty is skipped.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace qm {

class Component;

struct MissionHooks {
    /// Plays the music of a hunting ground (ground index + 1).
    std::function<void(int)> playMusic;
    /// Plays a scope sound by index (2 thermal on, 3 thermal off).
    std::function<void(int)> scope;
    /// Starts or stops the tension sound of the final action.
    std::function<void(bool)> onFinalAction;
    /// True while the bullet camera is playing.
    std::function<bool()> actionCameraPlaying;
    /// Starts or stops the intro's typing sound.
    std::function<void(bool)> typingSound;
    /// Plays the interface click sound by index.
    std::function<void(int)> click;
    /// Hands the HUD the mission's title and text once the intro has typed them.
    std::function<void(const std::string&, const std::string&)> showMission;
    /// Hands the decisive shot (hit zone, weapon damage, hit point) to the bullet camera.
    std::function<void(Component* zone, float damage, glm::vec3 hitPoint)> armActionCamera;
};

} // namespace qm
