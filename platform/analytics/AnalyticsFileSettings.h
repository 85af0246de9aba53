#pragma once
// Where a stand-in analytics service that is ready from creation records its events.

#include <string>

namespace qm {

struct AnalyticsFileSettings {
    std::string fileName; ///< file in the profile folder; empty: memory only
};

} // namespace qm
