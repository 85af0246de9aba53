/*
 * Gates events behind initialisation, a non-empty name and the collection switch before they reach
 * the recorder. Initialize() consults the dependency check, and its success opens the gate for
 * both events and user properties. One mutex guards the flags, the refusal counter and the
 * property map, while the recorder is called outside it. Accepted events go to the recorder, but
 * user properties stay in the map.
 */
#include "FileEventLogService.h"

#include <engine/core/Log.h>

namespace qm {

const char* EventStatusName(EventStatus status) {
    switch (status) {
    case EventStatus::Logged: return "Logged";
    case EventStatus::NotReady: return "NotReady";
    case EventStatus::CollectionDisabled: return "CollectionDisabled";
    case EventStatus::InvalidName: return "InvalidName";
    }
    return "?";
}

// The file name is passed on even when empty, which the settings define as memory only.
FileEventLogService::FileEventLogService(const std::string& folder, const DependencyCheck* deps,
                                         EventLogSettings settings)
    : deps_(deps), collection_(settings.collectionEnabled), recorder_(detail::EventRecorder::PathIn(folder, settings.fileName)) {}

bool FileEventLogService::Initialize() {
    std::lock_guard lock(mutex_);
    // Once set, the flag is never cleared, so a later change in the dependency status has no
    // effect. A failed attempt leaves it false and may be repeated.
    if (initialized_) return true;
    if (deps_ && !deps_->IsAvailable()) {
        Log::Error(std::string("event log: cannot initialise, dependencies are ") +
                   std::string(DependencyStatusName(deps_->Status())));
        return false;
    }
    initialized_ = true;
    return true;
}

bool FileEventLogService::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void FileEventLogService::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection_ = enabled;
}

bool FileEventLogService::IsAnalyticsCollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

EventStatus FileEventLogService::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
        ++refused_;
        Log::Error("event log: not initialised; user property " + name + " refused");
        return EventStatus::NotReady;
    }
    if (name.empty()) return EventStatus::InvalidName;
    // Setting the same name again replaces the earlier value.
    userProperties_[name] = value;
    return EventStatus::Logged;
}

EventStatus FileEventLogService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    {
        std::lock_guard lock(mutex_);
        // The order of checks decides the answer: an empty name before Initialize() gives
        // NotReady, not InvalidName.
        if (!initialized_) {
            ++refused_;
            Log::Error("event log: not initialised; event " + name + " refused");
            return EventStatus::NotReady;
        }
        if (name.empty()) {
            ++refused_;
            Log::Error("event log: event without a name refused");
            return EventStatus::InvalidName;
        }
        if (!collection_) {
            // Counted like the other refusals but without an error line, as switched-off
            // collection is a chosen state.
            ++refused_;
            return EventStatus::CollectionDisabled;
        }
    }
    // The lock is released by now, so recording does not block other callers waiting for the
    // mutex.
    recorder_.Record(name, parameters);
    return EventStatus::Logged;
}

std::vector<std::string> FileEventLogService::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : recorder_.Events()) names.push_back(e.name);
    return names;
}

int FileEventLogService::RefusedCount() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

std::string FileEventLogService::UserProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = userProperties_.find(name);
    // A property never set and one set to an empty text both read as empty.
    return it == userProperties_.end() ? std::string() : it->second;
}

} // namespace qm
