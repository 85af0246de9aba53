#pragma once
// Keeps the events a stand-in accepted, in memory and as one JSON object per line in a
// file, so tests and people can both read what the game reported. Thread-safe.

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <platform/analytics/AnalyticsEvent.h>

namespace qm::detail {

class EventRecorder {
public:
    /// Appends to path (its folder is created); an empty path keeps events in memory only.
    explicit EventRecorder(std::string path);

    /// Records an event stamped with Calendar::Now(); returns it.
    AnalyticsEvent Record(std::string name, AnalyticsParameters parameters);
    /// Every event recorded by this object, oldest first.
    std::vector<AnalyticsEvent> Events() const;
    /// The file written, or empty.
    const std::string& Path() const { return path_; }
    /// False when the file could not be opened or written (events still kept in memory).
    bool FileOk() const;

    /// The JSON line written for an event (no newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);
    /// folder/name, or empty when either is empty (memory only).
    static std::string PathIn(const std::string& folder, const std::string& name);
    /// ISO 8601 UTC text with milliseconds, e.g. 2026-01-02T03:04:05.678Z.
    static std::string IsoTime(std::chrono::system_clock::time_point t);

private:
    std::string path_;
    mutable std::mutex mutex_;
    std::ofstream file_;
    bool fileOk_ = false;
    std::vector<AnalyticsEvent> events_;
};

} // namespace qm::detail
