#pragma once
// What the two gameplay tutorials share: the HUD controls they light up one at a time, and
// the rule that lights one. Lighting a control shows it and its glow and hides every other
// listed control, so the player can use only the one being taught. When a tutorial's last
// step is done every control comes back (the player keeps the whole HUD for the rest of the
// mission). The steps themselves are TutorialPart1's and TutorialPart2's.

#include <string>
#include <string_view>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class GameController;

class GameplayTutorial : public Component {
public:
    // The HUD objects, set by the scene builder. An empty one is skipped.
    Ref<GameObject> startIndicator;   ///< the lesson's banner: shown at the start, never hidden here
    Ref<GameObject> Aim;              ///< the aim (scope) button
    Ref<GameObject> ZoomButtonEffect; ///< the aim button's glow
    Ref<GameObject> fireButton;       ///< the fire button
    Ref<GameObject> fireButtonEffect; ///< the fire button's glow
    Ref<GameObject> pauseButton;      ///< the pause button
    Ref<GameObject> LeftButton;       ///< the left sidestep
    Ref<GameObject> RightButton;      ///< the right sidestep
    Ref<GameObject> InfraredButton;   ///< the thermal-view button
    Ref<GameObject> touch;            ///< the screen-wide drag area that turns the view

    /// Seconds between two looks at the game state.
    static constexpr float kPoll = 0.5f;

    /// Lights the control of that field name ("Aim", "fireButton", "touch", ...): every
    /// listed object shows exactly when it belongs to that name.
    virtual void Highlight(std::string_view name);
    /// The field name lit now (empty before the first highlight).
    const std::string& highlighted() const { return highlighted_; }
    /// The step reached, 1-based (0 before the tutorial runs).
    int step() const { return step_; }
    /// True once every control was given back.
    bool restored() const { return restored_; }

protected:
    /// Shows every listed control and hides every glow (the start indicator stays).
    virtual void RestoreControls();
    /// Gives the controls back once, and stops every sequence of the tutorial.
    void Finish();
    /// The mission the lesson runs in (the tutorials start only inside one).
    static GameController* Mission();
    /// The mission has ended, or is gone: the lesson stops and gives the controls back.
    static bool MissionOver();
    /// Sends the tutorial event name through the controller (nothing without one).
    static void Event(const char* name);
    /// The first three steps of both lessons: the banner and the intro event, a second later
    /// the aim button lit with the aim event, then the wait until the scope is up (or the
    /// mission is over).
    Sequence Opening(const char* introEvent, const char* aimEvent);
    /// Shows or hides an object when it is set.
    static void Show(const Ref<GameObject>& o, bool on);

    int step_ = 0;

private:
    std::string highlighted_;
    bool restored_ = false;
};

} // namespace qm
