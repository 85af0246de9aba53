/*
 * Checks an address, then either records it or starts the launcher program with it. OpenURL()
 * filters first, so Launch() gets only accepted addresses, and it stores each outcome in
 * requests_, refusals included. A launcher that cannot be found counts as Recorded, one that
 * cannot be started as Failed.
 */
#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include <engine/core/Log.h>

extern char** environ;

namespace qm {

const char* UrlOpenStatusName(UrlOpenStatus status) {
    switch (status) {
    case UrlOpenStatus::Launched: return "Launched";
    case UrlOpenStatus::Recorded: return "Recorded";
    case UrlOpenStatus::Refused: return "Refused";
    case UrlOpenStatus::Failed: return "Failed";
    }
    return "?";
}

bool UrlOpener::IsSafeWebAddress(const std::string& url) {
    // Reading bytes as unsigned keeps those above 0x7f from turning negative and failing the <=
    // 0x20 test, so UTF-8 text passes.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    std::string lower;
    for (unsigned char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(c));
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

UrlOpenStatus UrlOpener::OpenURL(const std::string& url) {
    UrlOpenStatus status;
    if (!IsSafeWebAddress(url)) {
        status = UrlOpenStatus::Refused;
        Log::Warning("device: refused to open address " + url);
    } else if (settings_.launchExternal) {
        status = Launch(url);
    } else {
        status = UrlOpenStatus::Recorded;
        Log::Info("device: open address " + url);
    }
    requests_.push_back({url, status});
    return status;
}

namespace {
bool Executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string FindProgram(const std::string& name) {
    if (name.empty()) return {};
    // A name with a slash is taken as a path and not searched for in PATH.
    if (name.find('/') != std::string::npos) return Executable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) start goes 0, 9, 14, and 14 ends the loop. Empty entries
    // are skipped, so they do not stand for the current directory.
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (Executable(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}
} // namespace

UrlOpenStatus UrlOpener::Launch(const std::string& url) {
    const std::string program = FindProgram(settings_.launcher);
    if (program.empty()) {
        Log::Info("device: open address " + url + " (no " + settings_.launcher + " here; recorded only)");
        return UrlOpenStatus::Recorded;
    }
    // The address is one argument of the launcher itself: no shell ever sees it.
    std::string arg0 = program;
    std::string arg1 = url;
    // posix_spawn wants writable char pointers, hence the local copies; the null entry ends the
    // list.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("device: could not start " + program + " for " + url);
        return UrlOpenStatus::Failed;
    }
    // Reap the launcher when it ends so it leaves no zombie; its result does not matter.
    std::thread([pid] {
        int st = 0;
        ::waitpid(pid, &st, 0);
    }).detach();
    Log::Info("device: opened address " + url);
    // Launched means only that the spawn call succeeded; the launcher's exit code is not looked
    // at.
    return UrlOpenStatus::Launched;
}

} // namespace qm
