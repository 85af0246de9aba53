#pragma once
// Sampling and blending of clips onto an object tree, and firing of clip events. Shared by
// Animator and Animation; only engine/anim includes this.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Object.h>

namespace qm {
class AnimationClip;
class GameObject;
} // namespace qm

namespace qm::detail {

/// One clip contributing to the pose: its local time (seconds, already wrapped) and weight.
struct ClipLayer {
    const AnimationClip* clip = nullptr;
    float time = 0;
    float weight = 1;
};

class PoseTarget {
public:
    /// Writes the weighted blend of the layers onto the parts below `root`. Channels a layer
    /// does not key blend toward the part's pose from when it was first animated.
    void Apply(GameObject& root, const std::vector<ClipLayer>& layers);
    /// Forgets bound parts (after a hierarchy change).
    void Reset() { parts_.clear(); }

private:
    struct Part {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.f};
        glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 restScale{1.f};
        bool missing = false;
    };
    Part* Resolve(GameObject& root, const std::string& path);
    std::map<std::string, Part> parts_;
};

/// The clip-local time for a time since the clip started (wrapped when looping, else held
/// at the end).
float WrapClipTime(const AnimationClip& clip, double sinceStart);

/// Fires the clip's events whose (per-loop) times lie in (from, to], or [from, to] when
/// `includeFrom` (the first step after a start). Times are seconds since the clip started,
/// not wrapped, so a long step fires each event once per loop it passes. Stops early when
/// `keepGoing` turns false (an event disabled the player). Returns the number fired.
int FireClipEvents(const AnimationClip& clip, double from, double to, bool includeFrom, GameObject& target,
                   const std::function<bool()>& keepGoing);

} // namespace qm::detail
