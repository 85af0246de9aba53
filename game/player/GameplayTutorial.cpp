/*
 * Runs the part that tutorials share, as a sequence that advances step_ while HUD controls are lit
 * by name. Opening shows the banner, sends its two events and polls the mission until the player
 * aims; Finish stops the sequences and brings the controls back.
 */
#include "GameplayTutorial.h"

#include <game/data/Controller.h>
#include <game/mission/GameController.h>

namespace qm {

void GameplayTutorial::Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

GameController* GameplayTutorial::Mission() { return GameController::Instance(); }

bool GameplayTutorial::MissionOver() {
    const GameController* gc = Mission();
    return !gc || gc->IsGameEnd();
}

void GameplayTutorial::Event(const char* name) {
    if (const Controller* c = Controller::Instance()) c->TutorialEvent(name);
}

Sequence GameplayTutorial::Opening(const char* introEvent, const char* aimEvent) {
    step_ = 1;
    Show(startIndicator, true);
    Event(introEvent);
    co_await Wait(1.f);

    step_ = 2;
    Highlight("Aim");
    Event(aimEvent);

    // MissionOver is tested first: it is also true without a controller, so Mission() is not null
    // when it is dereferenced.
    step_ = 3;
    while (!MissionOver() && !Mission()->IsAim()) co_await Wait(kPoll);
}

void GameplayTutorial::Highlight(std::string_view name) {
    highlighted_ = std::string(name);
    Show(Aim, name == "Aim");
    Show(ZoomButtonEffect, name == "Aim");
    Show(fireButton, name == "fireButton");
    Show(fireButtonEffect, name == "fireButton");
    Show(pauseButton, name == "pauseButton");
    Show(LeftButton, name == "LeftButton");
    Show(RightButton, name == "RightButton");
    Show(InfraredButton, name == "InfraredButton");
    Show(touch, name == "touch");
}

void GameplayTutorial::RestoreControls() {
    for (const Ref<GameObject>* o : {&Aim, &fireButton, &pauseButton, &LeftButton, &RightButton, &InfraredButton, &touch}) Show(*o, true);
    Show(ZoomButtonEffect, false);
    Show(fireButtonEffect, false);
}

void GameplayTutorial::Finish() {
    StopAllSequences();
    // step_ stays 0 until Opening runs, so a lesson that never started leaves the HUD as it was.
    if (restored_ || step_ == 0) return;
    restored_ = true;
    RestoreControls();
}

} // namespace qm
