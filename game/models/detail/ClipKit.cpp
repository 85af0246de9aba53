/*
 * Turns small offsets from a part's rest pose into the absolute key tracks of a clip. Rot, Pos and
 * Scale each write one track, and the sine helpers sample a wave and pass it to Rot or Pos. The
 * rest pose is read at call time, so the model's parts must be in place before clips are made.
 */
#include "game/models/detail/ClipKit.h"

#include <algorithm>
#include <cmath>

#include "game/models/MeshKit.h"

namespace qm {
namespace {
// One key every 30 degrees of the wave.
constexpr int kSineKeys = 12;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

void ClipKit::Rot(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                  const std::vector<glm::vec3>& offsets) {
    int i = model.FindPart(part);
    // A missing part or unequal list lengths leaves the clip untouched, which lets callers name
    // optional parts.
    if (i < 0 || times.size() != offsets.size()) return;
    KeyTrack t{part, TrackChannel::Rotation, times, {}, {}};
    // Multiplying on the right applies the offset in the part's own rest axes; zero angles give
    // the rest pose.
    for (const glm::vec3& e : offsets) t.rotations.push_back(model.parts[static_cast<size_t>(i)].rotation * MeshKit::Euler(e));
    clip.tracks.push_back(std::move(t));
}

void ClipKit::Pos(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                  const std::vector<glm::vec3>& offsets) {
    int i = model.FindPart(part);
    if (i < 0 || times.size() != offsets.size()) return;
    KeyTrack t{part, TrackChannel::Position, times, {}, {}};
    for (const glm::vec3& o : offsets) t.vectors.push_back(model.parts[static_cast<size_t>(i)].position + o);
    clip.tracks.push_back(std::move(t));
}

void ClipKit::Scale(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                    const std::vector<glm::vec3>& factors) {
    int i = model.FindPart(part);
    if (i < 0 || times.size() != factors.size()) return;
    KeyTrack t{part, TrackChannel::Scale, times, {}, {}};
    // Factors multiply the rest scale, so 1 means unchanged.
    for (const glm::vec3& f : factors) t.vectors.push_back(model.parts[static_cast<size_t>(i)].scale * f);
    clip.tracks.push_back(std::move(t));
}

void ClipKit::SineRot(AnimClip& clip, const ModelDesc& model, const std::string& part, const glm::vec3& amp, float phase,
                      int cycles, bool halfWave, const glm::vec3& bias) {
    std::vector<float> times;
    std::vector<glm::vec3> offs;
    int keys = kSineKeys * std::max(cycles, 1);
    // Runs one past the last interval so a key lands on clip.length. Two cycles give 25 keys, the
    // last repeating the first pose.
    for (int k = 0; k <= keys; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(keys);
        float s = std::sin(kTwoPi * (u * static_cast<float>(cycles) + phase));
        // Flattens the negative half, for joints that bend one way.
        if (halfWave) s = std::max(s, 0.0f);
        times.push_back(u * clip.length);
        offs.push_back(bias + amp * s);
    }
    Rot(clip, model, part, times, offs);
}

void ClipKit::SinePos(AnimClip& clip, const ModelDesc& model, const std::string& part, const glm::vec3& amp, float phase,
                      int cycles) {
    std::vector<float> times;
    std::vector<glm::vec3> offs;
    int keys = kSineKeys * std::max(cycles, 1);
    for (int k = 0; k <= keys; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(keys);
        times.push_back(u * clip.length);
        offs.push_back(amp * std::sin(kTwoPi * (u * static_cast<float>(cycles) + phase)));
    }
    Pos(clip, model, part, times, offs);
}

void ClipKit::Event(AnimClip& clip, float time, const std::string& method) {
    clip.events.push_back({time, method});
    // Keeps events in time order; those with equal times stay in the order they were added.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace qm
