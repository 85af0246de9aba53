/*
 * Records each progression step through the shared event recorder, with the step's type stored as
 * text.
 */
#include "FileProgressionService.h"

namespace qm {

const char* ProgressionTypeName(ProgressionType type) {
    switch (type) {
    case ProgressionType::Started: return "Started";
    case ProgressionType::Completed: return "Completed";
    case ProgressionType::Failed: return "Failed";
    }
    return "Undefined";
}

// An empty file name falls back to the default name before the path is built.
FileProgressionService::FileProgressionService(const std::string& folder, AnalyticsFileSettings settings)
    : recorder_(detail::EventRecorder::PathIn(
          folder, settings.fileName.empty() ? std::string("analytics-progression.jsonl") : settings.fileName)) {}

void FileProgressionService::ProgressionEvent(ProgressionType type, const std::string& environment,
                                              const std::string& stage) {
    // The event name is constant, so readers must use the parameters to tell stages apart: a
    // failed stage "7" is recorded as "progression" with type "Failed" and stage "7".
    recorder_.Record("progression", {{"type", std::string(ProgressionTypeName(type))},
                                     {"environment", environment},
                                     {"stage", stage}});
}

} // namespace qm
