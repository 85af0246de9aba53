#pragma once
// Words and pictures of the current choice, refreshed each time their screen opens: the mode's
// name, the selected level's number, its animal (a text, and one display per species of which
// only the level's shows) and its hunting ground. Any part may be left unset.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class Image;
class Text;

class SelectionLabels : public Component {
public:
    Ref<Text> mode;                     ///< the mode's name, upper case ("NORMAL HUNT")
    Ref<Text> level;                    ///< "LEVEL 4"
    Ref<Text> animal;                   ///< the animal's name, upper case
    Ref<Text> ground;                   ///< the hunting ground's name
    Ref<Text> heading;                  ///< "LEVEL 4 · DEER"
    Ref<Text> place;                    ///< "LEVEL 4 · Northern Forest"
    Ref<Image> picture;                 ///< the animal's picture
    std::vector<Ref<GameObject>> animals; ///< one display per species; only the level's shows

    /// Fills every part from the selected mode and level.
    void Refresh();
    /// Refreshes.
    void OnEnable() override;
};

} // namespace qm
