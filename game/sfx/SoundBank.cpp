/*
 * Turns the manifest into three maps: clips by name, clips by group slot and, for deferred groups,
 * file paths by the same slots. Load checks each line, resolves its path and passes every accepted
 * entry through Add, with an empty clip where nothing was read. The lookups never fail: an unknown
 * name gives nullptr and an unknown group a shared empty list.
 */
#include "SoundBank.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <engine/core/Log.h>

namespace qm {

namespace {

// Tabs in a row give an empty field between them, but getline yields nothing after a final tab:
// "a", tab, "b", tab gives two fields.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) out.push_back(field);
    return out;
}

} // namespace

SoundBank SoundBank::Load(const std::string& folder, std::string* error, const std::set<std::string>& deferred) {
    SoundBank bank;
    const std::string manifest = folder + "/manifest.txt";
    std::ifstream in(manifest);
    if (!in) {
        const std::string why = "sounds: cannot read " + manifest;
        Log::Error(why);
        if (error) *error = why;
        return bank;
    }
    std::error_code baseError;
    // Both this base and each clip's path are resolved through links before they are compared;
    // comparing the raw text would miss a link that leads elsewhere.
    const auto base = std::filesystem::weakly_canonical(folder, baseError);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto f = SplitTabs(line);
        int index = -1;
        // On text without leading digits, or a number too large for int, from_chars leaves index
        // at -1, so the check below skips the line.
        if (f.size() >= 4) std::from_chars(f[3].data(), f[3].data() + f[3].size(), index);
        // The upper bound also limits memory, since Add grows the group to index + 1 slots: at
        // most 1001 from a manifest.
        if (f.size() < 4 || index < 0 || index > 1000) {
            Log::Warning("sounds: " + manifest + " line " + std::to_string(lineNo) + " skipped");
            continue;
        }
        // A file is named relative to the sounds folder and stays inside it, links included.
        const std::filesystem::path file(f[1]);
        std::error_code ec;
        const auto inside = std::filesystem::weakly_canonical(std::filesystem::path(folder) / file, ec);
        const auto rel = inside.lexically_relative(base);
        // For example "../a.wav" resolves beside the folder, its relative path begins with "..",
        // and the entry is refused.
        const bool escapes = file.empty() || file.is_absolute() || ec || rel.empty() || *rel.begin() == "..";
        if (escapes) {
            Log::Warning("sounds: " + manifest + " line " + std::to_string(lineNo) + " names '" + f[1] +
                         "', outside the sounds folder; refused");
            // The empty entry still claims its name and slot, so the group reaches this index even
            // when the refused line is its last.
            bank.Add(f[0], f[2], index, nullptr);
            continue;
        }
        if (deferred.count(f[2])) {
            bank.Add(f[0], f[2], index, nullptr);
            auto& files = bank.files_[f[2]];
            if (files.size() <= static_cast<std::size_t>(index)) files.resize(static_cast<std::size_t>(index) + 1);
            files[static_cast<std::size_t>(index)] = inside.string();
            continue;
        }
        Clip clip = AudioClip::LoadWAV(inside.string());
        if (clip && clip->samples() == 0) clip = nullptr; // unreadable: logged, the slot stays empty
        bank.Add(f[0], f[2], index, clip);
    }
    return bank;
}

// Slots may arrive in any order: index 3 in a new group makes four slots, with 0 to 2 empty until
// their own lines come. A negative index registers the name only, and a repeated name or slot
// takes the newer clip.
void SoundBank::Add(const std::string& name, const std::string& group, int index, Clip clip) {
    if (clip) ++loaded_;
    byName_[name] = clip;
    if (index < 0) return;
    auto& list = groups_[group];
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = std::move(clip);
}

SoundBank::Clip SoundBank::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const std::vector<std::string>& SoundBank::Files(const std::string& group) const {
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    auto it = files_.find(group);
    return it == files_.end() ? none : it->second;
}

const std::vector<SoundBank::Clip>& SoundBank::Group(const std::string& group) const {
    static const std::vector<Clip> none;
    auto it = groups_.find(group);
    return it == groups_.end() ? none : it->second;
}

} // namespace qm
