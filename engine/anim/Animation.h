#pragma once
// A clip player without a state graph (the weapon's): clips by name, each with its own
// speed; Play restarts a clip and stops the others, CrossFade blends into it. A clip that
// does not loop stops at its end, holding its last pose. Clip events call bound methods on
// this object's components once per pass, as with Animator.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Component.h>

#include "detail/ClipPlayback.h"

namespace qm {

class AnimationClip;
class AnimationSystem;

class Animation : public Component {
public:
    Animation() = default;
    /// Leaves the system it registered with.
    ~Animation() override;

    /// Adds a clip under `name` (the clip's own name when empty); the first becomes the default.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    /// The clip of that name, or nullptr.
    AnimationClip* GetClip(std::string_view name) const;
    /// Number of clips.
    std::size_t clipCount() const { return states_.size(); }
    /// The default clip's name, played by Play() and on start when playAutomatically.
    const std::string& defaultClip() const { return default_; }
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    /// Whether the default clip starts by itself when the component starts (default false).
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    /// Plays the default clip from its start.
    bool Play();
    /// Plays a clip from its start and stops every other; false (logged) for an unknown name.
    bool Play(std::string_view name);
    /// Starts a clip (from its start unless already playing) and fades the others out over `seconds`.
    bool CrossFade(std::string_view name, float seconds = 0.3f);
    /// Stops every clip.
    void Stop();
    /// Stops one clip.
    void Stop(std::string_view name);
    /// True while that clip plays.
    bool IsPlaying(std::string_view name) const;
    /// True while any clip plays.
    bool isPlaying() const;
    /// A clip's playback speed (1 normal); unknown names read 1 and are ignored when set.
    float speed(std::string_view name) const;
    void SetSpeed(std::string_view name, float speed);
    /// A clip's length in seconds at speed 1 (0 for an unknown name).
    float length(std::string_view name) const;
    /// Seconds played into a clip (not wrapped).
    float time(std::string_view name) const;

    /// Steps playback by `dt` seconds of game time; the animation system calls this.
    void Advance(float dt);

    /// Lifecycle: plays the default clip when playAutomatically.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ClipState {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.f;
        double time = 0;
        float weight = 0.f;
        float fadeRate = 0.f; // weight change per second; negative fades out
        bool playing = false;
        bool firstStep = true;
    };
    ClipState* Find(std::string_view name);
    const ClipState* Find(std::string_view name) const;

    std::vector<ClipState> states_;
    std::string default_;
    bool playAutomatically_ = false;
    detail::PoseTarget pose_;
    AnimationSystem* system_ = nullptr;
};

} // namespace qm
