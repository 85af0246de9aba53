/*
 * Finds the content folder and serves texts by name, from an override if there is one and
 * otherwise from disk. The folder, the overrides and the mutex that guards them sit in one State.
 * The folder is searched for once, when first needed, unless SetRoot came earlier.
 */
#include "Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace qm {

namespace {
struct State {
    std::mutex mutex;
    std::string root;
    // Kept apart from root so that a search that found nothing is not repeated.
    bool rootSet = false;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> overrides;
};
State& S() {
    static State s;
    return s;
}

// A non-empty QM_CONTENT_DIR wins and is returned as it stands. Otherwise the search climbs from
// the binary's folder: for /a/bin/game it tests /a/bin/content/GameFile.xml, then
// /a/content/GameFile.xml, then /content/GameFile.xml.
std::string FindRoot() {
    if (const char* env = std::getenv("QM_CONTENT_DIR"); env && *env) return env;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / "GameFile.xml", ec)) return (dir / "content").string();
        // The parent of the root folder is the root itself, so dir would never become empty and
        // the loop would not end.
        if (dir == dir.root_path()) break;
    }
    return {};
}
} // namespace

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(S().mutex);
    S().root = std::move(root);
    S().rootSet = true;
}

std::string Resources::Root() {
    std::lock_guard lock(S().mutex);
    if (!S().rootSet) {
        S().root = FindRoot();
        S().rootSet = true;
    }
    return S().root;
}

std::string Resources::PathOf(std::string_view name) { return Root() + "/" + std::string(name) + ".xml"; }

void Resources::Override(std::string name, std::optional<std::string> text) {
    std::lock_guard lock(S().mutex);
    if (text) {
        S().overrides[std::move(name)] = std::move(*text);
    } else {
        S().overrides.erase(name);
    }
}

void Resources::ClearOverrides() {
    std::lock_guard lock(S().mutex);
    S().overrides.clear();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    {
        // The inner block releases the mutex before PathOf runs: Root locks it again, and a
        // std::mutex must not be locked twice by one thread.
        std::lock_guard lock(S().mutex);
        if (auto it = S().overrides.find(name); it != S().overrides.end()) return it->second;
    }
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace qm
