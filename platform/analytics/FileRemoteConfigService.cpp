/*
 * Serves remote settings as text through three maps: defaults, fetched values and active values. A
 * request checks its dependencies on the calling thread, waits out the latency on the worker, then
 * is posted to the main thread, where the maps change under the mutex and the callback runs. A
 * fetch fills only the fetched map, and GetValue sees those values once ActivateAsync has copied
 * them over. So callers fetch, wait for the callback, then activate.
 */
#include "FileRemoteConfigService.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include <engine/core/Calendar.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>

namespace qm {

const char* TaskOutcomeName(TaskOutcome outcome) {
    switch (outcome) {
    case TaskOutcome::Completed: return "Completed";
    case TaskOutcome::Faulted: return "Faulted";
    case TaskOutcome::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
    }
    return "?";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
    }
    return "?";
}

// Filled on the worker and passed to the main thread by shared_ptr. It starts out as a plain
// failure, so an ordinary failing branch only has to say why.
struct FileRemoteConfigService::FetchAnswer {
    TaskOutcome outcome = TaskOutcome::Faulted;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    bool fromServer = false; // values below replace the fetched set
    // Set when the earlier values are still young enough; Apply then leaves fetched_, the fetch
    // time and the read count alone.
    bool fromCache = false;
    std::map<std::string, std::string> values;
    std::string why;
    bool offline = false; // no network or no server: an expected state, not a fault
};

// deps is kept as a bare pointer and not owned, so the object behind it must outlive the service.
FileRemoteConfigService::FileRemoteConfigService(RemoteConfigSettings settings, const DependencyCheck* deps,
                                                 std::function<bool()> online)
    : settings_(std::move(settings)), deps_(deps), online_(std::move(online)) {}

// Members are destroyed in reverse order: worker_ is declared last, so it is gone before the mutex
// and maps its jobs refer to. alive_ goes next, which turns answers already posted into no-ops.
FileRemoteConfigService::~FileRemoteConfigService() = default;

bool FileRemoteConfigService::DepsReady(const char* what) const {
    if (!deps_ || deps_->IsAvailable()) return true;
    Log::Error(std::string("remote config: ") + what + " refused, dependencies are " +
               std::string(DependencyStatusName(deps_->Status())));
    return false;
}

std::string FileRemoteConfigService::DefaultText(const ConfigDefault& value) {
    struct V {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[32];
            // 17 significant digits let a double read back to the same value. 0.5 stays "0.5", but
            // 0.1 becomes "0.10000000000000001".
            std::snprintf(buf, sizeof buf, "%.17g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, value);
}

void FileRemoteConfigService::SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults,
                                               std::function<void(TaskOutcome)> done) {
    // Decided at the call: a dependency check that finishes during the latency does not change
    // this request's outcome.
    const bool ok = DepsReady("setting defaults");
    std::map<std::string, std::string> texts;
    for (const auto& [k, v] : defaults) texts[k] = DefaultText(v);
    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(settings_.latencySeconds),
                  [this, alive, ok, texts = std::move(texts), done = std::move(done)]() mutable {
                      MainThread::Post([this, alive, ok, texts = std::move(texts), done = std::move(done)] {
                          // this may dangle by now, so test alive before touching a member.
                          // Destroy the service on the main thread, so that it cannot vanish
                          // between this test and the code after it.
                          if (alive.expired()) return;
                          if (ok) {
                              std::lock_guard lock(mutex_);
                              defaults_ = texts;
                          }
                          // The lock ended with the block above, so done may call GetValue or
                          // Keys, which take the same non-recursive mutex.
                          if (done) done(ok ? TaskOutcome::Completed : TaskOutcome::Faulted);
                      });
                  });
}

void FileRemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) {
    const bool depsOk = DepsReady("fetch");
    // Asked once and carried along: losing the network during the latency does not change this
    // fetch.
    const bool online = !online_ || online_();
    // A copy, so the worker never reads settings_ while the main thread edits it through
    // Settings().
    const RemoteConfigSettings s = settings_;
    bool cacheFresh = false;
    {
        std::lock_guard lock(mutex_);
        // Fresh needs an earlier successful read as well. With an expiration of 60 s, values read
        // 59 s ago are fresh and values read exactly 60 s ago are not.
        cacheFresh = haveFetched_ && cacheExpiration.count() > 0 &&
                     Calendar::Now() - info_.fetchTime < cacheExpiration;
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    // With dependencies unavailable this return is skipped, so the request still faults and done
    // still runs.
    if (depsOk && s.mode == FetchMode::Hang) return; // stays Pending; nothing ever answers

    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(s.latencySeconds),
                  [this, alive, depsOk, online, s, cacheFresh, done = std::move(done)]() mutable {
                      auto answer = std::make_shared<FetchAnswer>();
                      // The first match wins, so the order is the priority: refused dependencies
                      // beat the mode, a forced mode beats the cache, and a fresh cache beats the
                      // network test and so succeeds offline.
                      if (!depsOk) {
                          answer->why = "dependencies unavailable";
                      } else if (s.mode == FetchMode::Fail) {
                          answer->why = "server error";
                      } else if (s.mode == FetchMode::Throttle) {
                          answer->reason = FetchFailureReason::Throttled;
                          answer->why = "throttled";
                      } else if (s.mode == FetchMode::Cancel) {
                          answer->outcome = TaskOutcome::Canceled;
                          answer->why = "cancelled";
                      } else if (s.mode == FetchMode::Pending) {
                          answer->outcome = TaskOutcome::Completed;
                          answer->status = LastFetchStatus::Pending;
                          // Invalid is the reason given when nothing failed; it also keeps the
                          // throttle branch below from running.
                          answer->reason = FetchFailureReason::Invalid;
                      } else if (cacheFresh) {
                          answer->outcome = TaskOutcome::Completed;
                          answer->status = LastFetchStatus::Success;
                          answer->reason = FetchFailureReason::Invalid;
                          answer->fromCache = true;
                      } else if (!online) {
                          answer->why = "no network";
                          answer->offline = true;
                      } else if (s.valuesFile.empty()) {
                          answer->why = "no server set";
                          answer->offline = true;
                      } else if (auto values = ReadValuesFile(s.valuesFile, answer->why)) {
                          // Reached only when the file was usable. Otherwise ReadValuesFile has
                          // filled why, and the answer's starting values stand as the failure.
                          answer->outcome = TaskOutcome::Completed;
                          answer->status = LastFetchStatus::Success;
                          answer->reason = FetchFailureReason::Invalid;
                          answer->fromServer = true;
                          answer->values = std::move(*values);
                      }
                      const double throttle = s.throttleSeconds;
                      MainThread::Post([this, alive, answer, throttle, done = std::move(done)] {
                          if (alive.expired()) return;
                          // The throttle counts from delivery, not from the call. It is stored
                          // before done runs, so a callback that reads Info() sees the end time
                          // together with the new status.
                          if (answer->reason == FetchFailureReason::Throttled) {
                              std::lock_guard lock(mutex_);
                              info_.throttledEndTime =
                                  Calendar::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                        std::chrono::duration<double>(throttle));
                          }
                          Apply(*answer);
                          if (done) done(answer->outcome);
                      });
                  });
}

// Takes the lock itself, so the caller must not hold it; that is why the throttle block above has
// its own scope.
void FileRemoteConfigService::Apply(const FetchAnswer& answer) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = answer.status;
    info_.lastFetchFailureReason = answer.reason;
    // A cached answer carries no values. Storing it would empty fetched_, and the next activation
    // would then wipe the active settings.
    if (answer.status == LastFetchStatus::Success && !answer.fromCache) {
        fetched_ = answer.values;
        // Set even when the new values equal the old ones, so the next activation reports true
        // either way.
        fetchedNew_ = true;
        haveFetched_ = true;
        info_.fetchTime = Calendar::Now();
        ++serverReads_;
    }
    // Offline is how a phone often starts: one quiet line. Anything else is a fault to see.
    if (answer.offline) Log::Info("remote settings: offline (" + answer.why + "), the built-in settings stay");
    else if (!answer.why.empty()) Log::Warning("remote config: fetch failed: " + answer.why);
}

void FileRemoteConfigService::ActivateAsync(std::function<void(TaskOutcome, bool)> done) {
    const bool ok = DepsReady("activation");
    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(settings_.latencySeconds),
                  [this, alive, ok, done = std::move(done)]() mutable {
                      MainThread::Post([this, alive, ok, done = std::move(done)] {
                          if (alive.expired()) return;
                          bool activated = false;
                          if (ok) {
                              std::lock_guard lock(mutex_);
                              // Tested at delivery, so a fetch answered during the latency is
                              // included. A second activation with no new fetch between ends
                              // Completed with activated false.
                              if (fetchedNew_) {
                                  // Replaces the whole map: a key the server no longer sends falls
                                  // back to its default.
                                  active_ = fetched_;
                                  fetchedNew_ = false;
                                  activated = true;
                              }
                          }
                          if (done) done(ok ? TaskOutcome::Completed : TaskOutcome::Faulted, activated);
                      });
                  });
}

ConfigInfo FileRemoteConfigService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

ConfigValue FileRemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A remote value wins even when its text is empty; only a missing key falls through to the
    // defaults.
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ValueSource::RemoteValue);
    if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second, ValueSource::DefaultValue);
    return ConfigValue();
}

std::vector<std::string> FileRemoteConfigService::Keys() const {
    std::lock_guard lock(mutex_);
    // Used as a sorted set: a key with both a default and a remote value is listed once.
    std::map<std::string, int> all;
    for (const auto& [k, v] : defaults_) all[k];
    for (const auto& [k, v] : active_) all[k];
    std::vector<std::string> keys;
    for (const auto& [k, v] : all) keys.push_back(k);
    return keys;
}

int FileRemoteConfigService::ServerReads() const {
    std::lock_guard lock(mutex_);
    return serverReads_;
}

std::optional<std::map<std::string, std::string>> FileRemoteConfigService::ReadValuesFile(const std::string& path,
                                                                                         std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    // With exceptions switched off, bad JSON or an empty file gives a discarded value instead of a
    // throw.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = path + " is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, v] : doc.items()) {
        // A null counts as a missing key, so the default shows through once these values are
        // active.
        if (v.is_null()) continue;
        // Strings are copied as they are because dump would wrap them in quotes.
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_boolean()) values[key] = v.get<bool>() ? "true" : "false";
        else values[key] = v.dump(); // numbers keep every digit; objects and arrays stay JSON text
    }
    return values;
}

} // namespace qm
