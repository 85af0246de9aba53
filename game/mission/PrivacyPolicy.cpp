/*
 * Holds start-up back until the consent question is settled. Accept, Reject and consent already on
 * record all end in Rejected, which hides the panel and enables the StartUp beside this component.
 * The answered flag makes the first answer final, so later taps change nothing.
 */
#include "PrivacyPolicy.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <game/data/Controller.h>
#include <platform/AppSettings.h>
#include <platform/Platform.h>
#include <platform/device/UrlOpener.h>

#include "StartUp.h"

namespace qm {

void PrivacyPolicy::Start() {
    const Controller* c = Controller::Instance();
    if (c && c->HasConsent()) {
        Rejected();
        return;
    }
    Log::Info("PrivacyPolicy: asking for the player's consent");
    if (GameObject* p = panel.get()) p->SetActive(true);
}

void PrivacyPolicy::PrivacyPolicyAccepted() {
    if (answered_) return;
    if (Controller* c = Controller::Instance()) {
        c->SetPPAccepted("Yes");
        c->EnableDataCollection();
    }
    Rejected();
}

void PrivacyPolicy::Rejected() {
    if (answered_) return;
    answered_ = true;
    if (GameObject* p = panel.get()) p->SetActive(false);
    // Enabling also runs an OnLoading call that reached StartUp while it was disabled.
    if (StartUp* s = GetComponent<StartUp>()) s->SetEnabled(true);
    else Log::Error("PrivacyPolicy: no StartUp beside the gate; start-up cannot go on");
}

void PrivacyPolicy::PP() {
    if (!Platform::Exists()) return;
    Platform& p = Platform::Current();
    p.urls().OpenURL(p.settings().privacyPolicyAddress);
}

} // namespace qm
