#pragma once
// Plays clips on its object: one main clip (Play, Stop, loop, pitch) and any number of
// one-shots over it. Sources advance in real time (a paused game keeps its sounds) as the
// mixer takes sound, so a muted source is silent but moves on and ends like any other.

#include <memory>
#include <vector>

#include <engine/core/Component.h>

#include "AudioClip.h"

namespace qm {

class AudioSource : public Component {
public:
    /// The main clip.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> c);
    /// 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float v);
    /// Silent, still playing.
    bool mute = false;
    /// The main clip starts over at its end.
    bool loop = false;
    /// Playback speed and pitch, 0.1..3 (clamped).
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    /// Starts the main clip when the component is enabled.
    bool playOnAwake = true;

    /// Starts the main clip from its start (nothing without a clip).
    void Play();
    /// Plays a clip once over whatever plays, at volumeScale (0..1) of the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Holds and resumes the main clip where it is.
    void Pause();
    void UnPause();
    /// True while the main clip or a one-shot plays (muted or not).
    bool isPlaying() const;
    /// Position in the main clip, seconds.
    float time() const;
    void SetTime(float seconds);

    /// Mixes `frames` stereo frames at `rate` Hz into out (adds); advances playback. The
    /// mixer calls this; a muted source advances without adding.
    void MixInto(float* out, int frames, int rate, float gain);

    /// Enabled sources on active objects.
    static const std::vector<AudioSource*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0; // clip frames
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    void MixVoice(Voice& v, float* out, int frames, int rate, float gain);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f, pitch_ = 1.f;
    Voice main_;
    bool paused_ = false;
    std::vector<Voice> shots_;
};

} // namespace qm
