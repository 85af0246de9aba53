#pragma once
// The ad service's last status for the debug label (MsgController): the ad folder sits below
// the mission's, so this small component on the lasting ad object answers for it. GameBoot
// adds it; a builder that places a MsgController hands it Instance().

#include <string>

#include <engine/core/Component.h>
#include <game/mission/MsgController.h>

namespace qm {

class AdServiceStatus : public Component, public AdStatus {
public:
    /// The one on the lasting ad object, or nullptr before GameBoot made it.
    static AdServiceStatus* Instance();

    /// AdService's last status text.
    std::string debugmsg() const override;

    /// Registers the instance.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;
};

} // namespace qm
