#pragma once
// Helpers for the platform tests: a scratch folder and a main-thread pump.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <engine/core/Calendar.h>
#include <engine/core/MainThread.h>

namespace qm::test {

/// A fresh folder under the temporary directory, removed when the object dies.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("qm-platform-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

private:
    std::filesystem::path path_;
};

/// Runs main-thread posts until pred holds or the timeout passes; returns pred().
inline bool PumpUntil(const std::function<bool()>& pred, double timeoutSeconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return pred();
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Runs main-thread posts for a while (to show that something does not happen).
inline void PumpFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    MainThread::Drain();
}

/// The lines of a text file.
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// A calendar time from seconds since the epoch.
inline Calendar::TimePoint At(std::int64_t secondsSinceEpoch) {
    return Calendar::TimePoint(std::chrono::seconds(secondsSinceEpoch));
}

} // namespace qm::test
