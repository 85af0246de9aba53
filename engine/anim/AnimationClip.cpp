/*
 * Stores keys and events in time order and samples the keys between their times. The adding
 * methods raise negative times to 0, insert in order and stretch the clip's length over the new
 * entry. Sampling depends on that order, since it finds the surrounding keys by binary search.
 */
#include "AnimationClip.h"

#include <algorithm>

#include <engine/core/Transform.h>

namespace qm {
namespace {

// A key at an existing time replaces the old value, so times within a channel stay strictly
// increasing.
template <typename V> void InsertKey(std::vector<std::pair<float, V>>& keys, float time, const V& v) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](auto& k, float t) { return k.first < t; });
    if (it != keys.end() && it->first == time) {
        it->second = v;
    } else {
        keys.insert(it, {time, v});
    }
}

// Index of the key at or before `time` and the fraction toward the next one.
template <typename V> std::pair<std::size_t, float> Locate(const std::vector<std::pair<float, V>>& keys, float time) {
    // Finds the first key after the time and steps back one. With keys at 0, 1 and 3 and time 1.5
    // it finds the key at 3, giving index 1 and fraction 0.5 / 2 = 0.25. Before the first key or
    // past the last the fraction is 0, which holds that key.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, auto& k) { return t < k.first; });
    if (it == keys.begin()) return {0, 0.f};
    std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
    if (i + 1 >= keys.size()) return {i, 0.f};
    float span = keys[i + 1].first - keys[i].first;
    return {i, span > 0.f ? (time - keys[i].first) / span : 0.f};
}

} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.f, length)), loop_(loop) {}

void AnimationClip::SetLength(float seconds) { length_ = std::max(0.f, seconds); }

// Only lengthens the clip; SetLength is the way to shorten it.
void AnimationClip::Cover(float time) { length_ = std::max(length_, time); }

void AnimationClip::AddPositionKey(const std::string& path, float time, const glm::vec3& position) {
    time = std::max(0.f, time);
    InsertKey(tracks_[path].positions, time, position);
    Cover(time);
}

void AnimationClip::AddRotationKey(const std::string& path, float time, const glm::quat& rotation) {
    time = std::max(0.f, time);
    // Unit length is needed for the spherical interpolation in SampleQuat.
    InsertKey(tracks_[path].rotations, time, glm::normalize(rotation));
    Cover(time);
}

void AnimationClip::AddEulerKey(const std::string& path, float time, const glm::vec3& degrees) {
    AddRotationKey(path, time, EulerToQuat(degrees));
}

void AnimationClip::AddScaleKey(const std::string& path, float time, const glm::vec3& scale) {
    time = std::max(0.f, time);
    InsertKey(tracks_[path].scales, time, scale);
    Cover(time);
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    time = std::max(0.f, time);
    AnimationEvent e{time, std::move(functionName)};
    // Inserting after equal times keeps simultaneous events in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), time, [](float t, auto& ev) { return t < ev.time; });
    events_.insert(it, std::move(e));
    Cover(time);
}

glm::vec3 AnimationClip::SampleVec(const std::vector<std::pair<float, glm::vec3>>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.f);
    auto [i, f] = Locate(keys, time);
    // Besides saving work, this guards the access to the next key: the fraction is above 0 only
    // when that key exists.
    if (f <= 0.f) return keys[i].second;
    return keys[i].second + (keys[i + 1].second - keys[i].second) * f;
}

glm::quat AnimationClip::SampleQuat(const std::vector<std::pair<float, glm::quat>>& keys, float time) {
    if (keys.empty()) return glm::quat(1.f, 0.f, 0.f, 0.f);
    auto [i, f] = Locate(keys, time);
    if (f <= 0.f) return keys[i].second;
    return glm::slerp(keys[i].second, keys[i + 1].second, f);
}

} // namespace qm
