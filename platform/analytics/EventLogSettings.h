#pragma once
// How the stand-in event-log service records.

#include <string>

namespace qm {

struct EventLogSettings {
    std::string fileName = "analytics-eventlog.jsonl"; ///< file in the profile folder; empty: memory only
    bool collectionEnabled = true;                     ///< data collection state at start
};

} // namespace qm
