#pragma once
// One level of a mission mode: its texts, rewards, time limit, the player's stand and the
// animal markers. Kept on an inactive object until the mission controller picks it.

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "AIMeta.h"

namespace qm {

class LevelManager : public Component {
public:
    std::string Title;               ///< mission title, typed by the intro and shown in the HUD
    std::string Description;         ///< mission text
    int LevelXp = 50;                ///< experience reward
    int CashReward = 100;            ///< cash reward
    int LevelTime = 0;               ///< time limit, seconds; 0 or less: none
    Ref<GameObject> playerPosition;  ///< where the player stands and faces (local rotation x: pitch)
    std::vector<Ref<AIMeta>> Enemies; ///< the animals, in order
    Ref<GameObject> focusTarget;     ///< the first placed animal (filled by SetAI)

    /// Places the level's animals and sets the controller's target and quota counts.
    void SetAI();
    /// Starts the mission timer when the level has a time limit.
    void StartTimer();
};

} // namespace qm
