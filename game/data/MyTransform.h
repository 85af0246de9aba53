#pragma once
// A stored pose: position, Euler rotation in degrees and scale.

#include <glm/vec3.hpp>

namespace qm {

struct MyTransform {
    glm::vec3 Positon{0.f};   ///< position, metres
    glm::vec3 Rotation{0.f};  ///< Euler angles, degrees
    glm::vec3 Scale{1.f};     ///< scale
};

} // namespace qm
