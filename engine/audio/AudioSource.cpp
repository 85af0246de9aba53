/*
 * Advances the sounds of one source and adds them to a shared stereo buffer. MixInto passes the
 * main voice, then the one-shots, to MixVoice, which resamples each and moves its position on by
 * the frames made. OnEnable and OnDisable keep the registry behind All, through which the mixer
 * finds its sources.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {
std::vector<AudioSource*>& Reg() {
    static std::vector<AudioSource*> r;
    return r;
}
// NaN needs its own test: std::clamp would let it through, since its comparisons with NaN are
// false.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
} // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    clip_ = std::move(c);
    // The fresh voice holds no clip and is not playing, so a new clip is silent until Play.
    main_ = Voice{};
}
void AudioSource::SetVolume(float v) { volume_ = Clamp01(v); }
void AudioSource::SetPitch(float p) { pitch_ = std::isnan(p) ? 1.f : std::clamp(p, 0.1f, 3.f); }

void AudioSource::Play() {
    paused_ = false;
    if (!clip_ || clip_->samples() == 0) {
        main_ = Voice{};
        return;
    }
    main_ = Voice{clip_, 0.0, 1.f, loop, true};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->samples() == 0) return;
    shots_.push_back(Voice{std::move(clip), 0.0, Clamp01(volumeScale), false, true});
}

void AudioSource::Stop() {
    main_.playing = false;
    main_.position = 0;
    paused_ = false;
    shots_.clear();
}

// Pausing an idle source leaves no flag set. One-shots play on during a pause.
void AudioSource::Pause() { paused_ = main_.playing; }
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return (main_.playing && !paused_) || !shots_.empty(); }

float AudioSource::time() const { return main_.clip ? float(main_.position / main_.clip->frequency()) : 0.f; }

void AudioSource::SetTime(float seconds) {
    if (!main_.clip) return;
    main_.position = std::clamp(double(seconds) * main_.clip->frequency(), 0.0, double(main_.clip->samples()));
}

void AudioSource::MixVoice(Voice& v, float* out, int frames, int rate, float gain) {
    const AudioClip& c = *v.clip;
    // Clip frames per output frame: a 44100 Hz clip mixed at 48000 Hz moves by 0.91875 at pitch 1
    // and by 1.8375 at pitch 2.
    const double step = double(c.frequency()) / rate * pitch_;
    const double end = c.samples();
    const bool audible = gain > 0.f && !mute;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= end) {
            if (!v.loop) {
                v.playing = false;
                return;
            }
            // Keeps the overshoot so loops stay in time: position 100.5 in a 100-frame clip
            // becomes 0.5.
            v.position = std::fmod(v.position, end);
        }
        if (audible) {
            const int f = int(v.position);
            const float t = float(v.position - f);
            // At the last frame a loop blends towards frame 0, while other voices hold that frame.
            const int next = (f + 1 < c.samples()) ? f + 1 : (v.loop ? 0 : f);
            const float l = c.Sample(f, 0) + (c.Sample(next, 0) - c.Sample(f, 0)) * t;
            const float r = c.channels() > 1 ? c.Sample(f, 1) + (c.Sample(next, 1) - c.Sample(f, 1)) * t : l;
            out[2 * i] += l * gain * v.volume;
            out[2 * i + 1] += r * gain * v.volume;
        }
        v.position += step;
    }
}

void AudioSource::MixInto(float* out, int frames, int rate, float gain) {
    gain *= volume_;
    if (main_.playing && !paused_) {
        main_.loop = loop; // follows the flag while playing
        MixVoice(main_, out, frames, rate, gain);
    }
    for (auto& v : shots_) MixVoice(v, out, frames, rate, gain);
    std::erase_if(shots_, [](const Voice& v) { return !v.playing; });
}

const std::vector<AudioSource*>& AudioSource::All() { return Reg(); }

void AudioSource::OnEnable() {
    if (std::find(Reg().begin(), Reg().end(), this) == Reg().end()) Reg().push_back(this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    std::erase(Reg(), this);
    Stop();
}

} // namespace qm
