#pragma once
// Screens played with a controller: one button at a time has the focus, shown by a frame
// drawn around it over everything else. The d-pad moves the focus to the nearest button in
// that direction, the submit button taps the focused button, the cancel button taps the
// screen's back button. Only buttons a finger could tap now take part (on screen, not
// covered, interactable, navigable). The frame shows from the first controller press and
// hides when a finger or the mouse goes down.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/render/Color.h>

namespace qm {

class Button;
class RectTransform;
class Sprite;

class UIFocus : public Component {
public:
    /// The virtual buttons it answers to.
    struct Controls {
        std::string up = "NavUp", down = "NavDown", left = "NavLeft", right = "NavRight";
        std::string submit = "Submit", cancel = "Cancel";
    };
    Controls controls;
    /// Pixels between a button's edge and the frame.
    float margin = 12.f;

    /// Makes the lasting focus object: a canvas above every other holding the frame, drawn
    /// with frameSprite (sliced) in frameColor; without a sprite the frame is an empty rect
    /// for the game to build its own look into (frame()). Returns the live one when there is one.
    static UIFocus* Create(std::shared_ptr<Sprite> frameSprite = nullptr, const Color& frameColor = Color::white());
    /// The focus, or nullptr.
    static UIFocus* Instance();

    /// The focused button (nullptr when none).
    Button* focused() const;
    /// True while the frame shows.
    bool shown() const { return shown_; }
    /// The frame's image object (for tests and pictures).
    RectTransform* frame() const;

    /// Moves the focus toward dir (screen axes, y up) to the nearest button that way; false
    /// when there is none. Shows the frame.
    bool Move(glm::vec2 dir);
    /// Taps the focused button; with no focus, focuses the button nearest the middle of the
    /// screen (or taps it when it is the only one).
    void Submit();
    /// Taps the back button of the screen, when one can be tapped.
    void Cancel();
    /// Every button that can take the focus now.
    static std::vector<Button*> Reachable();

    /// Reads the controls.
    void Update() override;
    /// Places the frame around the focused button.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Valid() const;
    Button* Nearest(glm::vec2 point) const;

    Ref<Button> focused_;
    Ref<RectTransform> frame_;
    bool shown_ = false;
    float pulse_ = 0.f;
};

} // namespace qm
