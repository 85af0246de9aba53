#pragma once
#include <cstddef>
#include <vector>

namespace qm::soundgen {

/// Output sample rate of every clip of the game, Hz.
inline constexpr int kRate = 22050;

/// A mono sound being built: float samples (full scale is 1.0) at a fixed rate.
/// A looping clip wraps everything written past its end back to its start, so its last
/// sample runs straight into its first.
class Clip {
public:
    /// Silent clip of `seconds` at `rate` Hz; `loop` makes writes wrap around.
    Clip(float seconds, int rate, bool loop = false);
    /// Sample rate in Hz.
    int Rate() const { return rate_; }
    /// Whether writes wrap around the end.
    bool Loop() const { return loop_; }
    /// Number of samples.
    std::size_t Frames() const { return data_.size(); }
    /// Length in seconds.
    float Seconds() const { return static_cast<float>(data_.size()) / static_cast<float>(rate_); }
    /// Samples, read-only.
    const std::vector<float>& Data() const { return data_; }
    /// Samples, writable.
    std::vector<float>& Data() { return data_; }
    /// Adds `value` at sample `index` (wrapped for loops, dropped past the end otherwise).
    void Add(std::size_t index, float value);
    /// Adds `samples` starting `at` seconds, scaled by `gain`.
    void Mix(const std::vector<float>& samples, float at, float gain);
    /// Adds another clip starting `at` seconds, scaled by `gain`.
    void Mix(const Clip& other, float at, float gain) { Mix(other.data_, at, gain); }
    /// Adds a reverb tail; loops run the room twice so the tail of the end feeds the start.
    void AddReverb(float size, float damp, float wet, float preDelay = 0.0f);
    /// Feedback echo: `delay` seconds, `feedback` 0..1, repeats darkened by a low-pass at `toneHz`.
    void AddEcho(float delay, float feedback, float wet, float toneHz);
    /// Removes DC offset with a gentle high-pass at `hz` (run twice over loops for continuity).
    void HighPass(float hz);
    /// Linear fade-in over `seconds` and fade-out over `outSeconds` (not for loops).
    void Fade(float seconds, float outSeconds);
    /// Soft saturation (tanh) driven by `drive`, level-compensated.
    void Saturate(float drive);
    /// Scales so the highest absolute sample is `peak` (0..1). Silent clips stay silent.
    void Normalise(float peak);
    /// Highest absolute sample.
    float Peak() const;
    /// Root mean square level of the whole clip.
    float Rms() const;

private:
    std::vector<float> data_;
    int rate_;
    bool loop_;
};

}  // namespace qm::soundgen
