#pragma once
// What the game's benchmarks share: where a run reads and writes, and the peak memory.

#include <fstream>
#include <string>

#include <game/scenes/GameBoot.h>

namespace qm::bench {

/// The benchmarks' profile folder (its caches survive between runs, as on a phone), the
/// content and the generated sounds.
inline const GameBoot::Folders& Folders() {
    static const GameBoot::Folders f{QM_BINARY_DIR "/bench-profile", QM_SOURCE_DIR "/content", QM_BINARY_DIR "/content/sounds"};
    return f;
}

/// The process's peak resident memory so far, kB.
inline long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb;
}

} // namespace qm::bench
