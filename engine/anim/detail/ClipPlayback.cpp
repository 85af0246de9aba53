/*
 * Turns clips and times into poses and method calls. For a pose, Apply collects the paths that the
 * layers key, resolves each to an object, blends position, rotation and scale separately and
 * writes the local transform; PoseTarget keeps the objects and their rest poses between calls.
 * Layer times must already be wrapped, which WrapClipTime does. FireClipEvents keeps no state and
 * needs the unwrapped times instead, because only they show how many loops a step has passed.
 */
#include "ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include "../AnimationClip.h"

namespace qm::detail {

// Looks a path up once and remembers the outcome. A path that was not found stays missing until
// Reset, even if such a part appears later. An entry whose object is gone is searched for again.
PoseTarget::Part* PoseTarget::Resolve(GameObject& root, const std::string& path) {
    auto it = parts_.find(path);
    if (it != parts_.end()) {
        if (it->second.missing) return nullptr;
        if (it->second.object) return &it->second;
    }
    Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
    Part& p = parts_[path];
    if (!t) {
        p.missing = true;
        return nullptr;
    }
    // `it` was taken before the insertion above, so it still tells a new entry from an old one.
    // Only a new entry records the rest pose, before Apply first writes to the part; a part found
    // again keeps the pose recorded first.
    bool fresh = !p.object && it == parts_.end();
    p.object = &t->gameObject();
    if (fresh) {
        p.restPosition = t->localPosition();
        p.restRotation = t->localRotation();
        p.restScale = t->localScale();
    }
    return &p;
}

void PoseTarget::Apply(GameObject& root, const std::vector<ClipLayer>& layers) {
    // Every part that some layer keys.
    std::vector<const std::string*> paths;
    for (const ClipLayer& l : layers) {
        if (!l.clip || l.weight <= 0.f) continue;
        for (auto& entry : l.clip->tracks()) {
            const std::string& path = entry.first; // clang 14 cannot capture a structured binding
            if (std::find_if(paths.begin(), paths.end(), [&](auto* s) { return *s == path; }) == paths.end()) {
                // These pointers refer to keys inside the clips' track maps, so the clips must not
                // change during the call.
                paths.push_back(&path);
            }
        }
    }
    for (const std::string* path : paths) {
        Part* part = Resolve(root, *path);
        if (!part) continue;
        Transform& t = part->object->transform();
        bool anyP = false, anyR = false, anyS = false;
        glm::vec3 pos(0.f), scale(0.f);
        glm::quat rot(1.f, 0.f, 0.f, 0.f);
        float total = 0.f;
        for (const ClipLayer& l : layers) {
            if (!l.clip || l.weight <= 0.f) continue;
            auto found = l.clip->tracks().find(*path);
            const AnimationClip::Track* tr = found == l.clip->tracks().end() ? nullptr : &found->second;
            // A layer that lacks a channel still counts with its full weight, contributing the
            // rest value.
            glm::vec3 p = tr && !tr->positions.empty() ? AnimationClip::SampleVec(tr->positions, l.time) : part->restPosition;
            glm::quat r = tr && !tr->rotations.empty() ? AnimationClip::SampleQuat(tr->rotations, l.time) : part->restRotation;
            glm::vec3 s = tr && !tr->scales.empty() ? AnimationClip::SampleVec(tr->scales, l.time) : part->restScale;
            anyP |= tr && !tr->positions.empty();
            anyR |= tr && !tr->rotations.empty();
            anyS |= tr && !tr->scales.empty();
            float w = l.weight;
            if (total <= 0.f) {
                pos = p;
                rot = r;
                scale = s;
            } else {
                // Running weighted mean. Values 0, 10, 20 with weights 0.5, 0.25, 0.25 give 0,
                // then 3.33 (k = 1/3), then 7.5 (k = 1/4). Weights need not add up to 1: a single
                // layer of weight 0.2 gives its full pose. With three or more layers the slerp
                // result depends on their order.
                float k = w / (total + w);
                pos += (p - pos) * k;
                scale += (s - scale) * k;
                rot = glm::slerp(rot, r, k);
            }
            total += w;
        }
        // A channel that no layer keys is left alone, so other code may drive it.
        if (anyP) t.SetLocalPosition(pos);
        if (anyR) t.SetLocalRotation(glm::normalize(rot));
        if (anyS) t.SetLocalScale(scale);
    }
}

float WrapClipTime(const AnimationClip& clip, double sinceStart) {
    double len = clip.length();
    if (len <= 0.0) return 0.f;
    if (clip.loop()) {
        double w = std::fmod(sinceStart, len);
        // fmod keeps the sign of its first argument: with a length of 2, -0.5 becomes 1.5, and 5
        // becomes 1.
        if (w < 0) w += len;
        return static_cast<float>(w);
    }
    return static_cast<float>(std::clamp(sinceStart, 0.0, len));
}

int FireClipEvents(const AnimationClip& clip, double from, double to, bool includeFrom, GameObject& target,
                   const std::function<bool()>& keepGoing) {
    if (clip.events().empty()) return 0;
    double lo = std::min(from, to), hi = std::max(from, to);
    double len = clip.length();
    bool looping = clip.loop() && len > 0.0;
    // Gather the passes first: several events and loops may fall into one long step.
    std::vector<std::pair<double, const AnimationEvent*>> due;
    for (const AnimationEvent& e : clip.events()) {
        if (!looping) {
            if ((e.time > lo || (includeFrom && e.time >= lo)) && e.time <= hi) due.push_back({e.time, &e});
            continue;
        }
        // Starts at the pass around `lo` instead of the first one, so a long-running clip costs no
        // more. For length 2, an event at 0.5 and a step from 1 to 5, k starts at 0: 0.5 is
        // rejected, 2.5 and 4.5 are due, and 6.5 ends the loop. The guard caps the passes per
        // event in one call.
        double k0 = std::max(0.0, std::floor((lo - e.time) / len));
        for (double k = k0, guard = 0; guard < 10000; k += 1, guard += 1) {
            double t = e.time + k * len;
            if (t > hi) break;
            if (t > lo || (includeFrom && t >= lo)) due.push_back({t, &e});
        }
    }
    // Events at the same time keep the clip's order when playing forward; playing backward
    // reverses the whole list.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (to < from) std::reverse(due.begin(), due.end());
    int fired = 0;
    Ref<GameObject> alive(&target);
    for (auto& [t, e] : due) {
        // Tested before each event, since the previous handler may have destroyed the object or
        // stopped the player.
        if (!alive || !keepGoing()) break;
        bool received = false;
        for (Component* c : alive->Components()) received |= c->HasMethod(e->functionName);
        if (!received) {
            Log::Warning("animation event '" + e->functionName + "' of clip '" + clip.name() + "' on '" +
                         alive->name() + "' has no receiver");
        }
        // Sent and counted even when no component has the method; the warning is the only
        // difference.
        alive->SendMessage(e->functionName);
        ++fired;
    }
    return fired;
}

} // namespace qm::detail
