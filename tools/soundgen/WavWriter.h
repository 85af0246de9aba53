#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::soundgen {

class Clip;

/// Encodes clips as mono 16-bit PCM WAV files.
class WavWriter {
public:
    /// The whole file in memory: RIFF header and samples clamped to full scale.
    static std::vector<std::uint8_t> Encode(const Clip& clip);
    /// Writes the file to `path`; false (and a message on stderr) when it cannot.
    static bool Write(const Clip& clip, const std::string& path);
};

}  // namespace qm::soundgen
