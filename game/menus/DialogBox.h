#pragma once
// The menu's message box: a title, a message, one main button with its own text, a close
// button, and a coin or levels picture. The controller's dialogs reach it (it is the menu's
// DialogService, handed over by the menu scene's builder). Its animator plays an opening pop
// and, on the trigger "Quit", a closing animation whose end hides the box; a box without an
// animator hides at once.

#include <functional>
#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/data/ControllerServices.h>

namespace qm {

class Animator;
class AnimatorController;
class CanvasGroup;
class Image;
class Sprite;
class Text;

class DialogBox : public Component, public DialogService {
public:
    /// Seconds of the opening pop.
    static constexpr float kOpenSeconds = 0.25f;
    /// Seconds of the closing animation; the box hides at its end.
    static constexpr float kQuitSeconds = 0.2f;

    Ref<Text> Title;                      ///< the heading
    Ref<Text> Msg;                        ///< the message (rich text)
    Ref<Text> ButtonTitle;                ///< the main button's word
    Ref<Image> Icon;                      ///< the picture beside the message
    std::shared_ptr<Sprite> coinsIcon;    ///< picture for money messages
    std::shared_ptr<Sprite> LevelsIcon;   ///< picture for every other message
    std::function<void(bool)> result;     ///< what the buttons call (empty: they only close)
    Ref<GameObject> panel;                ///< the part that pops (the box without its backdrop); optional

    /// The open/quit graph every box shares: states "Open", "Quit", "Closed"; trigger "Quit";
    /// the quit clip's end calls "Hide".
    static std::shared_ptr<AnimatorController> Animation();

    /// Stores the callback, sets the three texts and the picture (coins or levels), and opens
    /// the box with its pop.
    void Show(const std::string& title, const std::string& msg, const std::string& buttonTitle,
              std::function<void(bool)> buttonCall, bool showCoinsIcon);
    /// A button: the stored callback (once; later presses of the same opening are ignored)
    /// receives value, then the box closes (through "Quit" when it has an animator).
    void OnButtonCall(bool value);
    /// Hides the box at once.
    void Hide();
    /// True while the box shows and has not begun closing.
    bool IsOpen() const;

    /// DialogService: Show.
    void ShowDialog(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                    std::function<void(bool)> buttonCall, bool showCoinsIcon) override;
    /// DialogService: the remove-ads progress goes to the menu's labels.
    void ShowRemoveAdsProgress(const std::string& progress) override;

    /// Finds the animator and the fade group; binds "Hide" for the closing clip.
    void Awake() override;
    /// Draws the pop and the closing from the animator's clip.
    void LateUpdate() override;

private:
    Ref<Animator> animator_;
    Ref<CanvasGroup> group_;
    bool closing_ = false;
    unsigned opening_ = 0; // grows with every Show, so a callback that reopens the box keeps it open
};

} // namespace qm
