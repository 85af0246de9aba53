#pragma once
// One yes/no box of the scene's dialog system (GameBox): a title, a detail text, a positive
// and a negative button shown only when they have a word, and a picture shown only when the
// message has one. Its answers go to GameBox's static Yes and No; the back button answers No.

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "GameBox.h"

namespace qm {

class Button;
class Image;
class Text;

class DailogBox : public Component {
public:
    Ref<Text> title, detail, positive, negative; ///< the four texts
    Ref<Image> icon;                             ///< the picture
    Ref<Button> Yes, No, Back;                   ///< the positive, negative and back buttons

    /// Fills the texts and the picture, shows each button exactly when it has a word and the
    /// picture exactly when there is one, and opens the box.
    void Show(const GameBox::Message& message);
    /// GameBox's Yes; the box stays open.
    void OnYesButtonClick();
    /// GameBox's No, then the box hides.
    void OnNoButtonClick();

    /// Binds Yes to OnYesButtonClick and No and Back to OnNoButtonClick, replacing earlier
    /// listeners (when the box is first shown, so a first tap already answers).
    void Awake() override;
};

} // namespace qm
