/*
 * Encode lays out a complete file in memory, a 44-byte header followed by the samples, and Write
 * puts that buffer on disk in one call. The helpers emit the low byte first by shifting, so the
 * result does not depend on the machine's byte order.
 */
#include <soundgen/WavWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <soundgen/Clip.h>

namespace qm::soundgen {

namespace {
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const Clip& clip) {
    const auto bytes = static_cast<std::uint32_t>(clip.Frames() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.Rate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 100 frames give 200 data bytes and 236 here, for a 244-byte
    // file.
    Put32(out, 36 + bytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, bytes);
    for (float s : clip.Data()) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767 and -1 becomes
        // -32767.
        auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool WavWriter::Write(const Clip& clip, const std::string& path) {
    const auto bytes = Encode(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands on the left so it runs even after a short write; it can also report a failed
    // flush.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "soundgen: failed writing %s\n", path.c_str());
    return ok;
}

}  // namespace qm::soundgen
