#pragma once
// The platform log. Messages are plain lines; components log short status lines and never
// throw across a module boundary. Detail lines (Debug) reach every sink but the console only
// when asked for, so a normal run prints what a player needs to read.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Logs a detail line: status the sinks keep and the console shows only on request.
    static void Debug(std::string_view message);
    /// Logs an informational line.
    static void Info(std::string_view message);
    /// Logs a warning line.
    static void Warning(std::string_view message);
    /// Logs an error line.
    static void Error(std::string_view message);
    /// Logs a line at the given level; safe from any thread.
    static void Write(LogLevel level, std::string_view message);

    /// Adds a receiver of every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    /// Removes a receiver added by AddSink.
    static void RemoveSink(int id);
    /// Turns the default stderr output on or off (tests keep it on; benchmarks turn it off).
    static void SetConsole(bool on);
    /// Also prints detail lines on the console (off by default).
    static void SetConsoleDetail(bool on);
};

/// Collects every logged line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line logged so far, oldest first.
    std::vector<std::string> Lines() const;
    /// True when some line contains the text.
    bool Contains(std::string_view text) const;
    /// How many lines contain the text.
    int Count(std::string_view text) const;
    /// Forgets the lines so far.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

} // namespace qm
