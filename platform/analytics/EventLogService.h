#pragma once
// The event-log analytics service: plain named events with parameters and user
// properties. It is usable only after its platform's dependency check reported the
// dependencies available and Initialize() succeeded; before that it refuses events.

#include <string>

#include <platform/analytics/AnalyticsEvent.h>

namespace qm {

/// What became of an event handed to the event-log service.
enum class EventStatus {
    Logged,             ///< accepted and recorded
    NotReady,           ///< refused: the service is not initialised
    CollectionDisabled, ///< dropped: data collection is switched off
    InvalidName,        ///< refused: empty name
};

class EventLogService {
public:
    virtual ~EventLogService() = default;
    /// Starts the service; succeeds only once the dependency check reported Available.
    /// Returns true when the service is (now or already) initialised.
    virtual bool Initialize() = 0;
    /// True after a successful Initialize(); never goes back.
    virtual bool IsInitialized() const = 0;
    /// Switches data collection on or off (on by default).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// True while data collection is on.
    virtual bool IsAnalyticsCollectionEnabled() const = 0;
    /// Sets a user property (e.g. "sign_up_method"); refused with NotReady before Initialize().
    virtual EventStatus SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Reports a named event with parameters; refused with NotReady before Initialize().
    virtual EventStatus LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

/// The status's name as logged, e.g. "NotReady".
const char* EventStatusName(EventStatus status);

} // namespace qm
