#include "MissionUI.h"

#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <game/rewards/UICharacters.h>
#include <game/sfx/SoundController.h>

namespace qm {

namespace {

Ref<MissionUI>& InstanceRef() {
    static Ref<MissionUI> instance;
    return instance;
}

} // namespace

MissionUI* MissionUI::Instance() { return InstanceRef().get(); }

void MissionUI::OnEnable() {
    IsDelay = false;
    // The level list shows the species viewer's 3D animal (from its second opening on, once
    // Instance is set, as the screen has always done).
    if (Instance()) {
        if (UICharacters* viewer = UICharacters::Instance()) viewer->OnCurrent(true);
    }
}

void MissionUI::Start() { StartSequence(Opening()); }

void MissionUI::OnDestroy() {
    if (InstanceRef().get() == this) InstanceRef().reset();
}

Sequence MissionUI::Opening() {
    InstanceRef() = Ref<MissionUI>(this);
    co_await Wait(kOpeningDelay);
}

void MissionUI::OnEnvironmentClick(int id) {
    ClickSound(0);
    if (id == tempIndex) return;
    tempIndex = id;
    Log::Info("Envir Selected :" + std::to_string(id));
}

void MissionUI::OnCardSelected(int cardType) {
    if (IsDelay) return;
    ClickSound(3);
    currentCard = cardType;
}

void MissionUI::ClickSound(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(index);
}

} // namespace qm
