#pragma once
// The menu's guided visits: when the menu opens at a stored level that has a tutorial, every
// control is blocked but one, which a frame lights; tapping it does what it always does and,
// after the step's pause, lights the next, until the steps run out. The cash of the guided
// purchase is topped up so the player can afford it. A menu start at a level without a
// tutorial marks the tutorials done once ("Tutorial_End").

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

#include "TutorialStep.h"

namespace qm {

class Button;
class Image;
class ScrollRect;

class MainMenuTutorial : public Component {
public:
    /// One tutorial: the stored level it runs at and its steps.
    struct Level {
        std::string Name;               ///< a label
        int LevelIndex = 0;             ///< the stored level (Controller::Level) it runs at
        int RequiredPrice = 0;          ///< cash the guided purchase needs
        std::vector<TutorialStep> steps; ///< in order
    };

    // Set by the scene builder.
    Ref<GameObject> topBarBlocker; ///< blocks the top bar and the tab row; drawn over the chrome
    Ref<GameObject> tabBlocker;    ///< moves under the lit control's parent, just below the control
    Ref<GameObject> panelBlocker;  ///< moves over the panel of the step
    Ref<GameObject> indicator;     ///< the frame laid over the lit control
    Ref<Image> indicatorImage;     ///< the indicator's child image: takes the control's sprite
    std::vector<Level> levels;     ///< the tutorials

    /// Seconds between the start and the first step.
    static constexpr float kFirstStepDelay = 0.3f;

    /// The tutorial running (nullptr when none).
    const Level* level() const { return level_; }
    /// The step shown (nullptr when none).
    const TutorialStep* current() const { return current_; }
    /// Index of the step within the tutorial.
    int stepIndex() const { return stepIndex_; }
    /// The control the tap listener is on now (nullptr when none).
    Button* tapTarget() const { return triggerTarget_.get(); }

    /// Picks the tutorial for the stored level and starts it; without one, marks the
    /// tutorials done the first time.
    void OnStart();
    /// Shows step stepIndex, or ends the tutorial when there is none.
    void OnStep();
    /// The lit control was tapped: the light goes and the next step follows after the pause.
    void OnNextAction();
    /// Moves the tap listener and the indicator to control (with none, only takes them away).
    /// free keeps the listener that is on another control.
    void AddEvent(Button* control, bool free);

    /// Read/write over the stored "TutorialEnd".
    bool TutorialEnd() const;
    void SetTutorialEnd(bool done);
    /// Read/write over the stored "CustomIndex".
    int GetIndex() const;
    void SetGetIndex(int v);

    /// Runs OnStart.
    void Start() override;

private:
    Sequence StepAfter(float seconds);
    void Hide(const Ref<GameObject>& o);
    void LockCarousel(bool locked);

    const Level* level_ = nullptr;
    const TutorialStep* current_ = nullptr;
    int stepIndex_ = 0;
    Ref<Button> triggerTarget_;
    int triggerDown_ = 0;
    Ref<ScrollRect> carousel_;
    bool carouselHorizontal_ = false, carouselVertical_ = false;
};

} // namespace qm
