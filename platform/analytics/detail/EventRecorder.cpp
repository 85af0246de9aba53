/*
 * Stamps each event, appends it to a file as a JSON line and keeps it in memory. Record holds one
 * lock over both the write and the list, so the two keep the same order. After a failed open or
 * write, fileOk_ stays false and only the list grows.
 */
#include "EventRecorder.h"

#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include <engine/core/Calendar.h>
#include <engine/core/Log.h>

namespace qm::detail {

EventRecorder::EventRecorder(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    // The error code form does not throw on a file system error; a folder that could not be made
    // shows up as a failed open below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    file_.open(path_, std::ios::out | std::ios::app);
    fileOk_ = file_.is_open();
    if (!fileOk_) Log::Error("analytics: cannot open " + path_ + "; events are kept in memory only");
}

AnalyticsEvent EventRecorder::Record(std::string name, AnalyticsParameters parameters) {
    AnalyticsEvent e{std::move(name), std::move(parameters), Calendar::Now()};
    std::lock_guard lock(mutex_);
    if (fileOk_) {
        file_ << ToJsonLine(e) << '\n';
        // Flushing now brings a write error out in the test below, for this event rather than a
        // later one.
        file_.flush();
        if (!file_) {
            fileOk_ = false;
            Log::Error("analytics: writing " + path_ + " failed; events are kept in memory only");
        }
    }
    events_.push_back(e);
    return e;
}

std::vector<AnalyticsEvent> EventRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool EventRecorder::FileOk() const {
    std::lock_guard lock(mutex_);
    return fileOk_;
}

std::string EventRecorder::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : event.parameters) {
        const auto& key = entry.first; // clang 14 cannot capture a structured binding
        // The visit keeps each value's own type, so a number is written as a JSON number and not
        // as text.
        std::visit([&](const auto& v) { params[key] = v; }, entry.second);
    }
    nlohmann::ordered_json line;
    line["time"] = IsoTime(event.time);
    line["name"] = event.name;
    line["parameters"] = std::move(params);
    // Replace bad UTF-8 rather than throw: a garbled name must not lose the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string EventRecorder::PathIn(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty()) return {};
    return (std::filesystem::path(folder) / name).string();
}

std::string EventRecorder::IsoTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    long frac = static_cast<long>(ms % 1000);
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives secs 0 and frac
    // -1, which become -1 and 999, printed as 1969-12-31T23:59:59.999Z.
    if (frac < 0) {
        frac += 1000;
        secs -= 1;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, frac);
    return buf;
}

} // namespace qm::detail
