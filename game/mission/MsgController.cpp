/*
 * Mirrors the ad service's status into a text each frame, writing only when the string differs.
 */
#include "MsgController.h"

#include <engine/ui/Text.h>

namespace qm {

void MsgController::Update() {
    Text* t = msg.get();
    if (!t) return;
    const AdStatus* ads = adService.get();
    std::string status = ads ? ads->debugmsg() : std::string();
    if (status != t->text()) t->SetText(std::move(status));
}

} // namespace qm
