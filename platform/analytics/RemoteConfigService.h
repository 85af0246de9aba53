#pragma once
// The remote configuration service: the game registers defaults, fetches the server's
// values, activates them, and reads typed values with their source. Every asynchronous
// step answers on the main thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <platform/analytics/ConfigInfo.h>
#include <platform/analytics/ConfigValue.h>

namespace qm {

/// How an asynchronous request ended (the request, not the fetch; see ConfigInfo for that).
enum class TaskOutcome { Completed, Faulted, Canceled };
/// A default as the game registers it.
using ConfigDefault = std::variant<bool, std::int64_t, double, std::string>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    /// Registers defaults (replacing earlier ones); done(outcome) runs on the main thread.
    virtual void SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults,
                                  std::function<void(TaskOutcome)> done) = 0;
    /// Fetches the server's values unless the last fetched ones are younger than
    /// cacheExpiration (zero: always ask). done(outcome) runs on the main thread, after
    /// Info() has been updated. Fetched values are not used until activated.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) = 0;
    /// Makes the last fetched values the active ones; done(outcome, activated) runs on the
    /// main thread; activated is false when there was nothing new to activate.
    virtual void ActivateAsync(std::function<void(TaskOutcome, bool)> done) = 0;
    /// The record of the last fetch.
    virtual ConfigInfo Info() const = 0;
    /// The active value of a key: remote if activated, else the default, else static.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    /// Every key that has a default or an active remote value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

/// The outcome's name as logged, e.g. "Canceled".
const char* TaskOutcomeName(TaskOutcome outcome);

} // namespace qm
