/*
 * Runs the lesson as one coroutine that polls the mission's state and lights the control each step
 * needs. Highlight and RestoreControls extend the base class's versions to the zoom dial and this
 * lesson's three glows. Each wait also ends with the mission, and every path out of Run goes
 * through Finish.
 */
#include "TutorialPart2.h"

#include <game/mission/GameController.h>

#include "SliderDrag.h"

namespace qm {

void TutorialPart2::Highlight(std::string_view name) {
    GameplayTutorial::Highlight(name);
    if (SliderDrag* s = ZoomSlider.get()) s->SetEnabled(name == "ZoomSlider" || name == "touch");
    Show(zoomSliderEffect, name == "ZoomSlider");
    Show(InfraredEffect, name == "InfraredButton");
    Show(touchEffect, name == "touch");
}

void TutorialPart2::RestoreControls() {
    GameplayTutorial::RestoreControls();
    if (SliderDrag* s = ZoomSlider.get()) s->SetEnabled(true);
    Show(zoomSliderEffect, false);
    Show(InfraredEffect, false);
    Show(touchEffect, false);
}

void TutorialPart2::Start() {
    if (Mission()) StartSequence(Run());
}

Sequence TutorialPart2::Run() {
    co_await Opening("1_Intro", "1_AIM");
    if (MissionOver()) co_return Finish();
    Highlight("InfraredButton");
    Event("1_Infrared");

    step_ = 4;
    while (!MissionOver() && !Mission()->isThermal) co_await Wait(kPoll);
    if (MissionOver()) co_return Finish();
    Event("1_ZOOM");
    Highlight("ZoomSlider");

    // With the dial's default limits, 24 degrees is 85 percent of its travel: rotY 56,
    // magnification 5.2. Exactly 24 passes.
    step_ = 5;
    while (!MissionOver() && Mission()->zoomValue > kZoomedIn) co_await Wait(kPoll);
    if (MissionOver()) co_return Finish();

    step_ = 6;
    // The light is chosen again on each poll, because the crosshair can leave the animal between
    // two.
    while (!GameController::ActionCameraPlaying()) {
        if (MissionOver()) co_return Finish(); // a kill without the bullet camera stays at this step
        Highlight(Mission()->IsEnemy() ? "fireButton" : "touch");
        co_await Wait(kPoll);
    }
    Event("1_Fire");
    Finish();
}

} // namespace qm
