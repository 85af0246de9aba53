#pragma once
#include <string>
#include <vector>
#include <soundgen/Clip.h>

namespace qm::soundgen {

/// One generated clip: how the sound player finds it and the function that makes it.
struct SoundEntry {
    std::string name;     ///< unique key; the file is name + ".wav"
    std::string group;    ///< list the player fills (click, scope, music, animal...)
    int index;            ///< position in that list (music: 0 menu, 1 + ground)
    bool loop;            ///< played as a seamless loop
    std::string purpose;  ///< what the game plays it for
    Clip (*make)();       ///< synthesises the clip; same samples on every call
};

/// Every sound of the game, in manifest order.
class SoundCatalogue {
public:
    /// All entries.
    static const std::vector<SoundEntry>& All();
    /// Tab-separated manifest: name, file, group, index, loop, purpose; one line per clip.
    static std::string Manifest();
};

}  // namespace qm::soundgen
