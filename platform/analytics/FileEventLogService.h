#pragma once
// Stand-in event-log service: appends every accepted event to a JSON-lines file in the
// profile folder and keeps it in memory for tests. Events before initialisation are
// refused with an error line, never written.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <platform/analytics/DependencyCheck.h>
#include <platform/analytics/EventLogService.h>
#include <platform/analytics/EventLogSettings.h>
#include <platform/analytics/detail/EventRecorder.h>

namespace qm {

class FileEventLogService : public EventLogService {
public:
    /// Records into folder/settings.fileName. deps must outlive the service; null means no
    /// dependency to wait for.
    FileEventLogService(const std::string& folder, const DependencyCheck* deps, EventLogSettings settings = {});

    bool Initialize() override;
    bool IsInitialized() const override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool IsAnalyticsCollectionEnabled() const override;
    EventStatus SetUserProperty(const std::string& name, const std::string& value) override;
    EventStatus LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;

    /// Accepted events, oldest first.
    std::vector<AnalyticsEvent> Events() const { return recorder_.Events(); }
    /// Names of accepted events, oldest first.
    std::vector<std::string> EventNames() const;
    /// How many events were refused or dropped.
    int RefusedCount() const;
    /// A user property's value, or empty.
    std::string UserProperty(const std::string& name) const;
    /// The events file, or empty when kept in memory only.
    const std::string& Path() const { return recorder_.Path(); }

private:
    const DependencyCheck* deps_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool collection_;
    int refused_ = 0;
    std::map<std::string, std::string> userProperties_;
    detail::EventRecorder recorder_;
};

} // namespace qm
