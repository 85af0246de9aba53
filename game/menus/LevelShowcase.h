#pragma once
// The level screen's showcase: the selected level's animal as the species viewer's 3D model
// beside the cards, with its level, name and hunting ground. It shows the selected level each
// time the screen opens; a tap on a locked card shows that level's animal instead (the tap
// does nothing else there), so the player sees what waits behind the lock.

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Image;
class Text;
class UICard;

class LevelShowcase : public Component {
public:
    Ref<Text> levelText;   ///< "LEVEL 4"
    Ref<Text> animalText;  ///< the animal's name, upper case
    Ref<Text> groundText;  ///< the hunting ground's name
    Ref<Image> picture;    ///< the animal's picture, seen while no 3D model shows

    /// The level shown last (in the selected mode, from 0); -1 before the first.
    int shownLevel() const { return shown_; }

    /// Shows the animal of level levelNo of the selected mode and names it.
    void Present(int levelNo);
    /// A card was tapped: a locked one shows its animal (and counts as an animal choice of
    /// the level screen's panel); an open one is left to the card, which leaves the screen.
    void OnCardTap(const UICard& card);

    /// Presents the selected level.
    void OnEnable() override;

private:
    int shown_ = -1;
};

} // namespace qm
