#pragma once
// One level card of the level screen: the target animal's name and picture, the level number
// and the hunting ground, with a locked, selected or completed look. The cards are the fixed
// children of one row; a card's level is its place in the row, read again on every enable.
// The card after the selected one carries the shared offer to open it by watching a video.

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class Image;
class Sprite;
class Text;

class UICard : public Component {
public:
    /// Height of the dinosaur's picture, canvas units.
    static constexpr float kDinosaurIconHeight = 600.f;

    int LevelNO = 1;                   ///< the card's level in the mode, from 0; set on every enable
    Ref<Text> CardName;                ///< the animal's name
    Ref<Text> LevelText;               ///< the level number, from 1
    Ref<Text> MapName;                 ///< the hunting ground's name
    Ref<Image> CardIcon;               ///< the animal's picture
    Ref<GameObject> locked;            ///< the lock overlay
    Ref<GameObject> selector;          ///< the selection marker
    Ref<GameObject> WatchVideoToUnlockLevel; ///< the unlock-by-video offer, shared by every card
    Ref<Image> mainBG, blockBG;        ///< the card's background and its block
    std::shared_ptr<Sprite> mainSelected, mainCompleted, mainLocked;    ///< backgrounds per state
    std::shared_ptr<Sprite> blockSelected, blockCompleted, blockLocked; ///< blocks per state
    std::shared_ptr<Sprite> startIcon; ///< the dinosaur's picture (CardIcon's first sprite when unset)

    /// A tap: ignored while locked; otherwise selects the level and opens the weapon screen.
    void OnLevelClick();
    /// Fills the card from the selected mode and the profile.
    void Refresh();

    /// Refreshes.
    void OnEnable() override;
};

} // namespace qm
