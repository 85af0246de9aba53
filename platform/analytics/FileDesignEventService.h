#pragma once
// Stand-in design-event service: every event becomes one JSON line in the profile folder
// (name plus a "kind" parameter) and stays in memory for tests.

#include <string>
#include <vector>

#include <platform/analytics/AnalyticsFileSettings.h>
#include <platform/analytics/DesignEventService.h>
#include <platform/analytics/detail/EventRecorder.h>

namespace qm {

class FileDesignEventService : public DesignEventService {
public:
    /// Records into folder/settings.fileName ("analytics-design.jsonl" when left empty).
    explicit FileDesignEventService(const std::string& folder, AnalyticsFileSettings settings = {});

    bool IsInitialized() const override { return true; }
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, double value) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void NewAdEvent(AdEventAction action, AdEventType type, const std::string& network,
                    const std::string& placement) override;

    /// Recorded events, oldest first; parameter "kind" is design, progression or ad.
    std::vector<AnalyticsEvent> Events() const { return recorder_.Events(); }
    /// The events file, or empty.
    const std::string& Path() const { return recorder_.Path(); }

private:
    detail::EventRecorder recorder_;
};

} // namespace qm
