#pragma once
// The game's generated sounds, read from a folder that holds manifest.txt (tab-separated:
// name, file, group, index, loop, purpose) and the WAV files it names. Clips are kept by
// name and in groups ordered by index; a clip that fails to load leaves its slot empty (and
// is logged) so the other indices keep their meaning. A deferred group (the music: long
// tracks, one played at a time) is not read at all: its slots stay empty and keep the file,
// which the player reads when the track is first played.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>

namespace qm {

class SoundBank {
public:
    /// A shared clip (empty: nothing to play).
    using Clip = std::shared_ptr<AudioClip>;

    /// Reads folder/manifest.txt and every clip it names. An unreadable manifest gives an
    /// empty bank and a logged error; error (when given) receives the reason.
    static SoundBank Load(const std::string& folder, std::string* error = nullptr,
                          const std::set<std::string>& deferred = {"music"});

    /// The clip of that manifest name, or nullptr.
    Clip Find(const std::string& name) const;
    /// The clips of a group by index ("click", "music", ...); empty for an unknown group.
    const std::vector<Clip>& Group(const std::string& group) const;
    /// The files of a deferred group's entries by index (the group's slots; an empty name
    /// where there is no usable file); empty for a group that was read.
    const std::vector<std::string>& Files(const std::string& group) const;
    /// Number of clips that loaded.
    int LoadedCount() const { return loaded_; }
    /// Adds a clip under a name and a group slot (builders and tests; grows the group).
    void Add(const std::string& name, const std::string& group, int index, Clip clip);

private:
    std::map<std::string, Clip> byName_;
    std::map<std::string, std::vector<Clip>> groups_;
    std::map<std::string, std::vector<std::string>> files_;
    int loaded_ = 0;
};

} // namespace qm
