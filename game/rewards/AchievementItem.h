#pragma once
// One row of the achievements screen: title, description, "count / needed" (the count shown
// no higher than needed), a picture, a bar filled by the progress, the gold it grants, the
// collect button while the goal is reached and not yet collected, the collected marker once
// it is.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/Achievement.h>

#include "MenuWallet.h"

namespace qm {

class Button;
class Image;
class Text;

class AchievementItem : public Component {
public:
    Achievement::Item item;     ///< its goal, as last filled
    bool hasItem = false;       ///< a goal was given (a row without one stays as made)
    Ref<Text> title, detail, count; ///< the texts
    Ref<Text> reward;           ///< the gold it grants (optional)
    Ref<Image> icon;            ///< the picture
    Ref<Image> filler;          ///< the progress bar (a filled image)
    Ref<Button> completed;      ///< collects the reached goal
    Ref<GameObject> collected;  ///< shown once collected
    Ref<MenuWallet> wallet;     ///< where the collected gold shows

    /// Gives the row its goal and fills it.
    void SetData(const Achievement::Item& goal);
    /// Writes the goal into the row; binds the collect button while it is not collected.
    void Fill();
    /// The collect button: collects on the controller (its gold, once), then fills again.
    void Collect();
};

} // namespace qm
