#pragma once
// One event as an analytics stand-in recorded it: what the game reported and when.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

/// A parameter value: text, whole number, real number or flag.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
/// Named parameters in the order the game gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;                           ///< the event name as the service received it
    AnalyticsParameters parameters;             ///< its parameters, in order
    std::chrono::system_clock::time_point time; ///< calendar time of recording (Calendar::Now)

    /// The parameter of that name, or nullptr.
    const AnalyticsValue* Find(const std::string& key) const {
        for (const auto& [k, v] : parameters) {
            if (k == key) return &v;
        }
        return nullptr;
    }
};

} // namespace qm
