#pragma once
// The design-event analytics service: design events (one text id, optionally a value),
// progression events (a status and one text) and advertising events. Ready from creation.

#include <string>

namespace qm {

/// Progression status; the numbers are the game's progression ids.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
/// What happened to an advertisement.
enum class AdEventAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
/// The kind of advertisement.
enum class AdEventType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };

class DesignEventService {
public:
    virtual ~DesignEventService() = default;
    /// True once the service can take events (the stand-in: from creation).
    virtual bool IsInitialized() const = 0;
    /// Reports a design event, e.g. "Screen_MainMenu".
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    /// Reports a design event with a number.
    virtual void NewDesignEvent(const std::string& eventId, double value) = 0;
    /// Reports a progression event, e.g. Start of "Mode_1_Level_7".
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    /// Reports an advertising event with the ad network's name and the game's placement.
    virtual void NewAdEvent(AdEventAction action, AdEventType type, const std::string& network,
                            const std::string& placement) = 0;
};

/// Names as written to the event files.
const char* ProgressionStatusName(ProgressionStatus status);
const char* AdEventActionName(AdEventAction action);
const char* AdEventTypeName(AdEventType type);

} // namespace qm
