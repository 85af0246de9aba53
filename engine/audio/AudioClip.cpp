/*
 * Builds clips of interleaved 16-bit samples from floats, a function or WAV data. Each way goes
 * through Create, which bounds the format and allocates silence, and then fills the samples in.
 * LoadWAV reads a file, looks for its contents in a process-wide cache and passes them to FromWAV
 * on a miss. The two differ on failure: FromWAV returns null, while LoadWAV returns an empty clip,
 * so its callers always get an object.
 */
#include "AudioClip.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include <engine/core/Log.h>

namespace qm {
namespace {

// Assembles little-endian values byte by byte, so `p` needs no alignment. The top byte is widened
// first because shifting it as an int could reach the sign bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Ten minutes of 48 kHz stereo float; no sound of the game comes near it.
constexpr off_t kMaxWavBytes = off_t(256) << 20;

// -1..1 to 16 bits, rounded; 1 itself is the largest sample.
std::int16_t ToPcm(float v) {
    // 0.5 becomes 16384 and -1 becomes -32768; 1 would give 32768, one too many for the type, so
    // the outer clamp makes it 32767.
    return static_cast<std::int16_t>(std::clamp(std::lround(std::clamp(v, -1.f, 1.f) * 32768.f), -32768L, 32767L));
}

} // namespace

// Out-of-range arguments are bounded, not refused, so read the format back from the clip. Zero
// frames is valid and holds no samples.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->frames_ = std::max(0, frames);
    c->channels_ = std::clamp(channels, 1, 2);
    c->frequency_ = std::clamp(frequency, 8000, 192000);
    c->data_.assign(static_cast<std::size_t>(c->frames_) * c->channels_, 0);
    return c;
}

// The offset counts frames but `d` holds single samples: in a stereo clip, offset 100 starts at
// index 200. Data that does not fit is refused whole, with nothing written.
bool AudioClip::SetData(const std::vector<float>& d, int offsetFrames) {
    const std::size_t at = static_cast<std::size_t>(std::max(0, offsetFrames)) * channels_;
    if (offsetFrames < 0 || at + d.size() > data_.size()) return false;
    for (std::size_t i = 0; i < d.size(); ++i) data_[at + i] = ToPcm(d[i]);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, float seconds, int frequency,
                                                 const std::function<float(float)>& fn) {
    // Bounded here as well as in Create, because the frame count and the times passed to `fn`
    // depend on it. Half a second at 44100 Hz makes 22050 frames.
    frequency = std::clamp(frequency, 8000, 192000);
    const int frames = std::max(0, int(seconds * frequency));
    auto c = Create(std::move(name), frames, 1, frequency);
    for (int i = 0; i < frames; ++i) c->data_[i] = ToPcm(fn ? fn(float(i) / frequency) : 0.f);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadWAV(const std::string& path) {
    auto silent = [&](const std::string& why) {
        Log::Error("AudioClip: cannot read '" + path + "' (" + why + "); it plays as silence");
        return Create(path, 0, 1, 44100);
    };
    // Plain POSIX reads: no stream exceptions, and a folder, a device or a pipe is refused
    // before a byte is read (a pipe would block, a device may never end).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return silent(std::strerror(errno));
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer concerns the very file that is read
    // below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return silent("not a regular file");
    }
    // Has to precede the allocation, which takes its size from the file.
    if (st.st_size > kMaxWavBytes) {
        ::close(fd);
        return silent("larger than " + std::to_string(kMaxWavBytes >> 20) + " MiB");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One read may deliver less than asked for, so it repeats until the buffer is full or the file
    // ends; a read interrupted by a signal is simply retried.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before close, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return silent(why);
        }
        if (n == 0) break; // shrank while read: decode what is there
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    // Decoded once and shared while anyone holds it: the sound bank and a mission's rifle read
    // the same sounds, and a second decoded copy would be memory for nothing.
    static std::mutex mutex;
    static std::map<std::pair<std::size_t, std::size_t>, std::weak_ptr<AudioClip>> loaded;
    // The key comes from the contents, not the path: equal files under two names share one clip,
    // which keeps the name it was first loaded with, and an edited file is decoded anew.
    const auto key = std::make_pair(bytes.size(), std::hash<std::string_view>{}(std::string_view(
                                                      reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    {
        // Held for the lookup only, so decoding blocks no other thread. Two threads may then
        // decode the same sound; both clips work, and the later one stays in the cache.
        std::lock_guard lock(mutex);
        if (auto it = loaded.find(key); it != loaded.end()) {
            if (auto clip = it->second.lock()) return clip;
        }
    }
    auto clip = FromWAV(bytes, path);
    // FromWAV has already logged the reason. The empty clip is not cached, so the next load tries
    // again.
    if (!clip) return Create(path, 0, 1, 44100);
    std::lock_guard lock(mutex);
    // Dropping entries whose clips are gone keeps the map from growing with every sound ever
    // loaded.
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
    loaded[key] = clip;
    return clip;
}

// Walks the chunks first and decodes afterwards, so the format and data chunks may come in either
// order and unknown ones are skipped. If a kind repeats, the last one counts.
std::shared_ptr<AudioClip> AudioClip::FromWAV(const std::vector<unsigned char>& b, std::string name) {
    auto fail = [&](const char* why) {
        Log::Error("AudioClip: '" + name + "' is not a usable WAV file (" + why + ")");
        return std::shared_ptr<AudioClip>();
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* pcm = nullptr;
    std::size_t pcmSize = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(&b[at + 4]);
        const std::size_t body = at + 8;
        // The loop condition guarantees that `body` is within the buffer, so this subtraction
        // cannot wrap.
        if (size > b.size() - body) return fail("chunk runs past the end");
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            format = U16(&b[body]);
            channels = U16(&b[body + 2]);
            rate = static_cast<int>(U32(&b[body + 4]));
            bits = U16(&b[body + 14]);
            if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]); // extensible: sub-format
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            pcm = &b[body];
            pcmSize = size;
        }
        // Chunks are padded to even length: a body of 5 bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (!pcm) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail("only mono and stereo are played");
    if (rate < 8000 || rate > 192000) return fail("sample rate out of range");
    const bool isFloat = format == 3 && bits == 32;
    // Past this point `bits` is 8, 16, 24 or 32 and `channels` is 1 or 2, so the division below
    // never has a zero divisor.
    if (!(isFloat || (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)))) return fail("unsupported sample format");
    const int bytesPer = bits / 8;
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const std::size_t frames = pcmSize / (static_cast<std::size_t>(bytesPer) * channels);
    auto clip = Create(std::move(name), static_cast<int>(frames), channels, rate);
    for (std::size_t i = 0; i < frames * channels; ++i) {
        const unsigned char* p = pcm + i * bytesPer;
        if (bits == 16) { // the game's own format: kept as it is
            clip->data_[i] = static_cast<std::int16_t>(U16(p));
            continue;
        }
        float v = 0;
        if (isFloat) {
            std::memcpy(&v, p, 4);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 maps to -1 and 255 to about 0.99.
            v = (float(p[0]) - 128.f) / 128.f;
        } else if (bits == 24) {
            // The three bytes go into the top of a 32-bit value, and the shift back down extends
            // the sign: FF FF FF becomes -1.
            const std::int32_t s = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
            v = float(s) / 8388608.f;
        } else {
            v = float(static_cast<std::int32_t>(U32(p))) / 2147483648.f;
        }
        // Float files can hold NaN or infinity; these become silence, as clamping would let NaN
        // through.
        clip->data_[i] = std::isfinite(v) ? ToPcm(v) : 0;
    }
    return clip;
}

} // namespace qm
