#pragma once
// A scene utility: a text that shows the ad service's last status message each frame (a
// debugging aid on a test screen). The ad service implements AdStatus; the scene builder
// hands it over; without one the text stays empty.

#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Text;

/// What the ad service last reported.
class AdStatus {
public:
    virtual ~AdStatus() = default;
    /// The last status message ("Interstitial loaded", ...); empty before the first.
    virtual std::string debugmsg() const = 0;
};

class MsgController : public Component {
public:
    Ref<Text> msg;           ///< the text that shows the status
    Ref<AdStatus> adService; ///< the ad service; set by the scene builder

    /// Shows the last status (empty without an ad service).
    void Update() override;
};

} // namespace qm
