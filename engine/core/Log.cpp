/*
 * Sends log lines to stderr and to registered sinks, one at a time. A single mutex guards the
 * sinks and the console switches, and Write holds it for the whole line. LogCapture registers
 * itself as a sink and copies lines into its own list under a second mutex, so they can be read
 * while other threads log.
 */
#include "Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace qm {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    bool consoleDetail = false;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console && (level != LogLevel::Debug || s.consoleDetail)) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // Sinks run with the mutex held, so a sink must not log, add or remove sinks itself: that
    // would lock the same std::mutex twice on one thread.
    for (auto& [id, sink] : s.sinks) {
        sink(level, message);
    }
}

void Log::SetConsoleDetail(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleDetail = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

// RemoveSink waits for the log mutex, so a Write in progress is done with lines_ before the
// members are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace qm
