#pragma once
// Stand-in progression service: each event becomes a JSON line named "progression" with
// type, environment and stage parameters, and stays in memory for tests.

#include <string>
#include <vector>

#include <platform/analytics/AnalyticsFileSettings.h>
#include <platform/analytics/ProgressionService.h>
#include <platform/analytics/detail/EventRecorder.h>

namespace qm {

class FileProgressionService : public ProgressionService {
public:
    /// Records into folder/settings.fileName ("analytics-progression.jsonl" when left empty).
    explicit FileProgressionService(const std::string& folder, AnalyticsFileSettings settings = {});

    bool IsInitialized() const override { return true; }
    void ProgressionEvent(ProgressionType type, const std::string& environment, const std::string& stage) override;

    /// Recorded events, oldest first.
    std::vector<AnalyticsEvent> Events() const { return recorder_.Events(); }
    /// The events file, or empty.
    const std::string& Path() const { return recorder_.Path(); }

private:
    detail::EventRecorder recorder_;
};

} // namespace qm
