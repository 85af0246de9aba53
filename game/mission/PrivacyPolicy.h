#pragma once
// The privacy gate on the start-up scene. On a first run (until the player has accepted) it
// shows its consent panel with a link to the privacy policy; only Accept records consent,
// and only then do the analytics services get events. Accept and Reject both hide the panel
// and let start-up go on (the StartUp component on the same object is enabled). Once
// accepted, the panel never shows again.

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class GameObject;

class PrivacyPolicy : public Component {
public:
    /// The consent panel; shown on creation while consent is not on record.
    Ref<GameObject> panel;

    /// Accept: records "Yes" under "PPAccepted", turns data collection on, then Rejected().
    void PrivacyPolicyAccepted();
    /// Reject (and the end of Accept): hides the panel and enables start-up; records nothing.
    void Rejected();
    /// Opens the privacy-policy page (the address is a setting) through the platform.
    void PP();

    /// True once the player answered, or consent was already on record.
    bool IsAnswered() const { return answered_; }

    /// Shows the panel while consent is not on record; otherwise lets start-up go on at once.
    void Start() override;

private:
    bool answered_ = false;
};

} // namespace qm
