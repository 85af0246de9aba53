#pragma once
// Helpers that write keyframe tracks relative to a part's rest pose. Only game/models uses them.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/models/ModelDesc.h"

namespace qm {

class ClipKit {
public:
    /// Rotation keys: rest rotation of `part` turned by Euler offsets (degrees) at `times`. Missing parts are skipped.
    static void Rot(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                    const std::vector<glm::vec3>& eulerOffsets);
    /// Position keys: rest position of `part` plus offsets (metres, in the parent's space) at `times`.
    static void Pos(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                    const std::vector<glm::vec3>& offsets);
    /// Scale keys: rest scale of `part` times factors at `times`.
    static void Scale(AnimClip& clip, const ModelDesc& model, const std::string& part, const std::vector<float>& times,
                      const std::vector<glm::vec3>& factors);
    /// A looping sine rotation over the whole clip: offset = bias + amplitude * sin(2 pi (t / length + phase)).
    /// With `halfWave` the negative half is clipped to 0 (a knee that only bends one way).
    static void SineRot(AnimClip& clip, const ModelDesc& model, const std::string& part, const glm::vec3& amplitudeDeg,
                        float phase, int cycles = 1, bool halfWave = false, const glm::vec3& biasDeg = glm::vec3(0.0f));
    /// A looping sine position offset over the whole clip (see SineRot).
    static void SinePos(AnimClip& clip, const ModelDesc& model, const std::string& part, const glm::vec3& amplitude,
                        float phase, int cycles = 1);
    /// Adds an event; events are kept in time order.
    static void Event(AnimClip& clip, float time, const std::string& method);
};

}  // namespace qm
