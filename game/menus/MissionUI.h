#pragma once
// The level screen's panel: the sounds of choosing a hunting ground or an animal card, and the
// 3D animal shown while the screen is open. Reached through Instance(), set when its opening
// sequence starts.

#include <engine/core/Component.h>
#include <engine/core/Sequence.h>

namespace qm {

class MissionUI : public Component {
public:
    /// Seconds of the opening sequence's pause.
    static constexpr float kOpeningDelay = 0.15f;

    /// The level screen's panel, or nullptr before its opening sequence.
    static MissionUI* Instance();

    bool IsDelay = false;  ///< while true, animal choices are ignored; cleared on every enable
    int currentCard = 0;   ///< the animal chosen last
    int tempIndex = -5;    ///< the hunting ground chosen last

    /// A hunting ground chosen: click 0; a new one is remembered and logged.
    void OnEnvironmentClick(int id);
    /// An animal chosen: click 3 and remembered, unless IsDelay.
    void OnCardSelected(int cardType);
    /// SoundController::Click(index).
    void ClickSound(int index);

    /// Clears IsDelay.
    void OnEnable() override;
    /// Runs the opening sequence.
    void Start() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    Sequence Opening();
};

} // namespace qm
