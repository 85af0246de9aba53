/*
 * Answers queries on plain model data: finds parts, clips and markers by name, places parts in
 * model space, samples clips and measures bounds. Parts are addressed by their index in parts, and
 * each local transform is translation, rotation, then scale, put under the parent's matrix. Pose
 * returns one matrix per part in that same order, which the second Bounds overload takes as input.
 * Nothing is cached, so a change to the data shows in the next call.
 */
#include "game/models/ModelDesc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace qm {

int ModelDesc::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

const AnimClip* ModelDesc::FindClip(const std::string& clipName) const {
    for (const AnimClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

std::pair<int, const Marker*> ModelDesc::FindMarker(const std::string& markerName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        for (const Marker& m : parts[i].markers)
            if (m.name == markerName) return {static_cast<int>(i), &m};
    return {-1, nullptr};
}

// An index outside parts gives the identity matrix.
glm::mat4 ModelDesc::PartMatrix(int index) const {
    glm::mat4 m(1.0f);
    // Walk up to the root; parents come first, so the chain is finite.
    while (index >= 0 && index < static_cast<int>(parts.size())) {
        const ModelPart& p = parts[static_cast<size_t>(index)];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
                          glm::scale(glm::mat4(1.0f), p.scale);
        // The parent's transform goes on the left, so a point passes through the part's own
        // transform first and the root's last.
        m = local * m;
        // A parent index that isn't lower than the part's own counts as no parent, as in Pose, so
        // the index falls on every pass.
        if (p.parent >= index) break;
        index = p.parent;
    }
    return m;
}

glm::vec3 ModelDesc::MarkerPosition(const std::string& markerName) const {
    auto [part, marker] = FindMarker(markerName);
    if (!marker) return glm::vec3(0.0f);
    return glm::vec3(PartMatrix(part) * glm::vec4(marker->position, 1.0f));
}

void ModelDesc::Bounds(glm::vec3& lo, glm::vec3& hi) const {
    // Start inverted, so the first point sets both corners; without any point lo.x stays above
    // hi.x and the box becomes zero below.
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (size_t i = 0; i < parts.size(); ++i) {
        glm::mat4 m = PartMatrix(static_cast<int>(i));
        for (const MeshPiece& piece : parts[i].pieces)
            for (const glm::vec3& p : piece.positions) {
                glm::vec3 w(m * glm::vec4(p, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    }
    if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

namespace {

// Index of the key before `t` and the blend toward the next one.
size_t KeyAt(const std::vector<float>& times, float t, float& blend) {
    blend = 0.0f;
    if (times.size() < 2 || t <= times.front()) return 0;
    if (t >= times.back()) return times.size() - 1;
    // The checks above keep t strictly between the first and last key, so i + 1 exists. Times 0,
    // 1, 3 with t = 2: upper_bound finds index 2, i is 1 and blend is (2 - 1) / 2 = 0.5.
    size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    float span = times[i + 1] - times[i];
    blend = span > 0.0f ? (t - times[i]) / span : 0.0f;
    return i;
}

}  // namespace

std::vector<glm::mat4> ModelDesc::Pose(const AnimClip* clip, float time) const {
    std::vector<glm::vec3> pos(parts.size()), scl(parts.size());
    std::vector<glm::quat> rot(parts.size());
    // Rest values come first; a channel without a usable track keeps them.
    for (size_t i = 0; i < parts.size(); ++i) {
        pos[i] = parts[i].position;
        rot[i] = parts[i].rotation;
        scl[i] = parts[i].scale;
    }
    if (clip && clip->length > 0.0f) {
        // The second fmod folds negative times into the clip: with length 1, time -0.25 becomes
        // 0.75 after the addition and stays there, while 0.25 becomes 1.25 and returns to 0.25.
        float t = clip->loop ? std::fmod(std::fmod(time, clip->length) + clip->length, clip->length)
                             : std::clamp(time, 0.0f, clip->length);
        for (const KeyTrack& track : clip->tracks) {
            int p = FindPart(track.part);
            if (p < 0 || track.times.empty()) continue;
            float f;
            size_t k = KeyAt(track.times, t, f);
            // At the last key n equals k and f is 0, so the final value holds.
            size_t n = std::min(k + 1, track.times.size() - 1);
            if (track.channel == TrackChannel::Rotation) {
                // Key indices come from times, so a track with a different number of values is
                // skipped whole.
                if (track.rotations.size() != track.times.size()) continue;
                rot[static_cast<size_t>(p)] = glm::slerp(track.rotations[k], track.rotations[n], f);
            } else {
                if (track.vectors.size() != track.times.size()) continue;
                glm::vec3 v = track.vectors[k] + (track.vectors[n] - track.vectors[k]) * f;
                (track.channel == TrackChannel::Position ? pos : scl)[static_cast<size_t>(p)] = v;
            }
        }
    }
    std::vector<glm::mat4> out(parts.size(), glm::mat4(1.0f));
    // One forward pass is enough, since a parent's matrix is finished before its children read it.
    for (size_t i = 0; i < parts.size(); ++i) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), pos[i]) * glm::mat4_cast(rot[i]) * glm::scale(glm::mat4(1.0f), scl[i]);
        int parent = parts[i].parent;
        out[i] = (parent >= 0 && static_cast<size_t>(parent) < i) ? out[static_cast<size_t>(parent)] * local : local;
    }
    return out;
}

void ModelDesc::Bounds(const std::vector<glm::mat4>& pose, glm::vec3& lo, glm::vec3& hi) const {
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (size_t i = 0; i < parts.size() && i < pose.size(); ++i)
        for (const MeshPiece& piece : parts[i].pieces)
            for (const glm::vec3& p : piece.positions) {
                glm::vec3 w(pose[i] * glm::vec4(p, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

size_t ModelDesc::TriangleCount() const {
    size_t n = 0;
    for (const ModelPart& p : parts)
        for (const MeshPiece& piece : p.pieces) n += piece.TriangleCount();
    return n;
}

}  // namespace qm
