#pragma once
// Sound data: 16-bit PCM, interleaved, one or two channels, at its own sample rate. Loaded
// from WAV (8, 16, 24 or 32-bit integer, or 32-bit float) or made by code; kept at 16 bits,
// which is what a phone's mixer plays and half the memory of float samples.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AudioClip {
public:
    /// A silent clip of frames x channels (1..2) at frequency Hz (8000..192000).
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency);
    /// Reads a WAV file. Never fails: a file that cannot be read or decoded (missing, a
    /// folder or device, truncated, too large) gives a silent clip of no samples and a log line.
    /// A file whose bytes were read before is not decoded again while its clip is held anywhere:
    /// the same clip is shared, so do not change a loaded clip's samples (copy it first).
    static std::shared_ptr<AudioClip> LoadWAV(const std::string& path);
    /// Reads WAV data from memory; nullptr (logged) on bad data.
    static std::shared_ptr<AudioClip> FromWAV(const std::vector<unsigned char>& bytes, std::string name);
    /// A mono clip of `seconds` filled by fn(t) with t in seconds; values are clamped to -1..1.
    static std::shared_ptr<AudioClip> Synthesize(std::string name, float seconds, int frequency,
                                                 const std::function<float(float)>& fn);

    const std::string& name() const { return name_; }
    /// Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    /// Sample rate, Hz.
    int frequency() const { return frequency_; }
    /// Seconds.
    float length() const { return float(frames_) / float(frequency_); }
    /// Interleaved 16-bit samples (-32768..32767 for -1..1).
    const std::vector<std::int16_t>& data() const { return data_; }
    /// Replaces samples (-1..1, clamped) from a frame offset; false when they do not fit.
    bool SetData(const std::vector<float>& interleaved, int offsetFrames = 0);
    /// One channel's sample at a frame, -1..1 (0 outside).
    float Sample(int frame, int channel) const {
        if (frame < 0 || frame >= frames_) return 0.f;
        return static_cast<float>(data_[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                                        static_cast<std::size_t>(channel < channels_ ? channel : channels_ - 1)]) *
               (1.f / 32768.f);
    }

private:
    std::string name_;
    int frames_ = 0, channels_ = 1, frequency_ = 44100;
    std::vector<std::int16_t> data_;
};

} // namespace qm
