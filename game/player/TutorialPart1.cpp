#include "TutorialPart1.h"

#include <game/data/Controller.h>
#include <game/mission/EnemyAlert.h>
#include <game/mission/GameController.h>

namespace qm {

void TutorialPart1::Start() {
    const Controller* c = Controller::Instance();
    GameController* gc = Mission();
    if (!c || c->Level() > 1 || !gc) return;
    alerts_ = gc->Alert.Subscribe([this](int alert) {
        if (alert == static_cast<int>(EnemyAlert::OnFire)) fired_ = true;
    });
    StartSequence(Run());
}

Sequence TutorialPart1::Run() {
    co_await Opening("0_Intro", "0_AIM");
    if (MissionOver()) co_return Finish();
    Event("0_Fire");
    Highlight("fireButton");
    fired_ = false; // a shot counts from here on

    // The lesson is over once the player has fired: the HUD comes back.
    while (!fired_ && !MissionOver()) co_await Wait(kPoll);
    alerts_ = {};
    Finish();
}

} // namespace qm
