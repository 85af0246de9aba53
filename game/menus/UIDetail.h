#pragma once
// A value shown as "07 / 10" with a bar filled to the same share, an optional title and an
// optional picture: the clip count of a rifle, the stock of a pack. Every widget is optional.

#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Image;
class Sprite;
class Text;

class UIDetail : public Component {
public:
    Ref<Text> value;  ///< "07 / 10"
    Ref<Text> title;  ///< the name, when one is given
    Ref<Image> fill;  ///< a filled bar of min / max
    Ref<Image> icon;  ///< the picture, when one is given

    /// The two numbers and the bar; also logs both numbers.
    void Show(int min, int max);
    /// The numbers, the bar and the title.
    void Show(int min, int max, const std::string& name);
    /// The numbers, the bar and the picture.
    void Show(int min, int max, std::shared_ptr<Sprite> sprite);
    /// Everything.
    void Show(int min, int max, const std::string& name, std::shared_ptr<Sprite> sprite);
    /// Value text min "00" + " / " + max "00"; fill min / max (0 when max is 0 or less, kept
    /// within 0..1); title and picture only when given (name not null, sprite not null).
    void SetValue(int min, int max, const std::string* name, const std::shared_ptr<Sprite>* sprite);
    /// Points the widget at other texts.
    void SetText(Ref<Text> titleText, Ref<Text> valueText);
};

} // namespace qm
