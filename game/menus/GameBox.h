#pragma once
// The scene's yes/no dialog system: a box per kind (main, top, hint) whose answers are
// raised as the static events Yes and No, to which any number of listeners subscribe. One
// GameBox per scene, found on first use and forgotten when it goes.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>

namespace qm {

class DailogBox;
class Sprite;

class GameBox : public Component {
public:
    /// An answer: no arguments.
    using Dailog = Event<>;
    /// The kinds of box.
    enum class Type : int { Main = 0, Top = 1, Hint = 2 };
    /// One box of the scene and its kind.
    struct Boxes {
        std::string name;       ///< a label for people reading the scene
        Type type = Type::Main; ///< the kind it shows
        Ref<DailogBox> dailogBox; ///< the box
    };
    /// What a box says; an empty button text hides that button, no icon hides the picture.
    struct Message {
        std::string Title, Detail, Positive, Negative;
        std::shared_ptr<Sprite> Icon;
    };

    /// Raised by a box's positive button.
    static inline Dailog Yes;
    /// Raised by a box's negative and back buttons.
    static inline Dailog No;

    /// The scene's dialog system: the cached one, else the first GameBox of the scene (then
    /// cached); nullptr when there is none.
    static GameBox* Instance();

    std::vector<Boxes> dailogBoxes; ///< the scene's boxes

    /// Raises Yes when it has listeners.
    void OnYesEvent();
    /// Raises No when it has listeners.
    void OnNOEvent();
    /// Opens the first box of that kind with the message; nullptr (nothing shown) when the
    /// scene has none.
    DailogBox* Show(Type type, const Message& message);

    /// Forgets the cache when it is this one.
    void OnDestroy() override;
};

} // namespace qm
