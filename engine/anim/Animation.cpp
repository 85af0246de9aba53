/*
 * Blends named clips on one object by giving every state a clock, a weight and a fade rate. Play,
 * CrossFade and Stop change only these numbers. Advance, which the animation system calls while
 * the component is registered, moves the clocks, hands the weighted layers to the pose target and
 * fires the clip events last. A call to Play therefore shows on the object only after the next
 * Advance.
 */
#include "Animation.h"

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include "AnimationClip.h"
#include "AnimationSystem.h"

namespace qm {

Animation::~Animation() {
    if (system_) system_->Remove(this);
}

void Animation::Start() {
    if (playAutomatically_ && !default_.empty()) Play(default_);
}

void Animation::OnEnable() {
    system_ = &AnimationSystem::Get();
    system_->Add(this);
}

void Animation::OnDisable() {
    if (system_) system_->Remove(this);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    // A known name swaps only the clip. Speed, time, weight and the playing flag stay, so a
    // running state goes on in the new clip.
    if (ClipState* s = Find(name)) {
        s->clip = std::move(clip);
        return;
    }
    // Has to copy the name before it is moved into the state below.
    if (default_.empty()) default_ = name;
    ClipState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

Animation::ClipState* Animation::Find(std::string_view name) {
    for (auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const Animation::ClipState* Animation::Find(std::string_view name) const {
    for (auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    const ClipState* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

bool Animation::Play() { return Play(default_); }

bool Animation::Play(std::string_view name) {
    ClipState* target = Find(name);
    if (!target) {
        Log::Warning("animation: no clip '" + std::string(name) + "' to play");
        return false;
    }
    // Resets the target too, because it may be in the middle of a fade, and a leftover rate would
    // go on changing the weight set below.
    for (auto& s : states_) {
        s.playing = false;
        s.weight = 0.f;
        s.fadeRate = 0.f;
    }
    target->playing = true;
    target->weight = 1.f;
    // Reverse playback begins at the end: a 2 s clip at speed -1 starts at 2 and finishes when its
    // clock reaches 0.
    target->time = target->speed < 0.f && target->clip ? target->clip->length() : 0.0;
    target->firstStep = true;
    return true;
}

bool Animation::CrossFade(std::string_view name, float seconds) {
    ClipState* target = Find(name);
    if (!target) {
        Log::Warning("animation: no clip '" + std::string(name) + "' to cross-fade to");
        return false;
    }
    // A fade of no length would divide by zero below, so it becomes a cut, which also restarts a
    // clip that is already playing.
    if (seconds <= 0.f) return Play(name);
    for (auto& s : states_) {
        // The rate is that of a full fade. With 0.3 s it is about -3.33 a second, so a state at
        // weight 0.5 is out after 0.15 s.
        if (&s != target && s.playing) s.fadeRate = -1.f / seconds;
    }
    // A target that is already playing keeps its time and weight and only turns its fade upward,
    // so the pose does not jump.
    if (!target->playing) {
        target->playing = true;
        target->time = 0.0;
        target->firstStep = true;
        target->weight = 0.f;
    }
    target->fadeRate = 1.f / seconds;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.weight = 0.f;
        s.time = 0.0;
    }
}

void Animation::Stop(std::string_view name) {
    if (ClipState* s = Find(name)) {
        s->playing = false;
        s->weight = 0.f;
        s->time = 0.0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const ClipState* s = Find(name);
    return s && s->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s.playing; });
}

float Animation::speed(std::string_view name) const {
    const ClipState* s = Find(name);
    return s ? s->speed : 1.f;
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (ClipState* s = Find(name)) s->speed = speed;
}

float Animation::length(std::string_view name) const {
    const ClipState* s = Find(name);
    return s && s->clip ? s->clip->length() : 0.f;
}

float Animation::time(std::string_view name) const {
    const ClipState* s = Find(name);
    return s ? static_cast<float>(s->time) : 0.f;
}

void Animation::Advance(float dt) {
    std::vector<detail::ClipLayer> layers;
    struct Due {
        std::size_t index;
        double from, to;
        bool first;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing || !s.clip) continue;
        double from = s.time;
        s.time += static_cast<double>(dt) * s.speed;
        // Records the step before the flag is cleared. Events wait in this list until the pose has
        // been applied.
        due.push_back({i, from, s.time, s.firstStep});
        s.firstStep = false;
        if (s.fadeRate != 0.f) {
            s.weight = std::clamp(s.weight + s.fadeRate * dt, 0.f, 1.f);
            if (s.weight >= 1.f && s.fadeRate > 0.f) s.fadeRate = 0.f;
        }
        double len = s.clip->length();
        bool ended = !s.clip->loop() && ((s.speed >= 0.f && s.time >= len) || (s.speed < 0.f && s.time <= 0.0));
        // Added before the end check, so a clip still shapes the pose on the step that ends it.
        layers.push_back({s.clip.get(), detail::WrapClipTime(*s.clip, s.time), s.weight});
        if (ended || (s.fadeRate < 0.f && s.weight <= 0.f)) {
            s.playing = false;
            s.fadeRate = 0.f;
            // Drops the overshoot: a 1 s clip that reached 1.02 reads 1 afterwards.
            s.time = std::clamp(s.time, 0.0, len);
        }
    }
    pose_.Apply(gameObject(), layers);
    // A called method may grow the state list, so no reference into it is held here. Indexes stay
    // valid because states are only appended, and the shared pointer keeps the clip alive if its
    // state is given another.
    for (const Due& d : due) {
        auto clip = states_[d.index].clip; // an event may add clips
        detail::FireClipEvents(*clip, d.from, d.to, d.first, gameObject(), [this] { return isActiveAndEnabled(); });
    }
}

} // namespace qm
